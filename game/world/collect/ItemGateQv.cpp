/*
 * Opens the gates when the base class raises GoEating, with motion and sound if an item was handed
 * over in this run, otherwise straight in the open state.
 */
#include "game/world/collect/ItemGateQv.h"

#include "engine/audio/AudioClip.h"
#include "game/world/TogglerQv.h"
#include "game/world/TrapSfx.h"

void ItemGateQv::Fields(engine::FieldVisitor& v) {
    CollectItemObstacleQv::Fields(v);
    v("gates", gates);
    v("eatSound", eatSound);
    v("openSound", openSound);
}

void ItemGateQv::Awake() {
    CollectItemObstacleQv::Awake();
    engine::Ref<ItemGateQv> self(this);
    eating_ = GoEating.Subscribe([self] {
        if (ItemGateQv* me = self.Get()) me->OpenGates();
    });
}

void ItemGateQv::Consume(const std::shared_ptr<ItemDataZ>& itemData) {
    // Must come before the base call: the last item raises GoEating inside it, and OpenGates reads
    // this flag.
    started_ = true;
    TrapSfx::Play(eatSound);
    CollectItemObstacleQv::Consume(itemData);
}

void ItemGateQv::OpenGates() {
    opened_ = true;
    if (started_) TrapSfx::Play(openSound);
    for (auto& g : gates) {
        TogglerQv* gate = g.Get();
        if (!gate) continue;
        if (started_) {
            gate->Open(nullptr);
        } else {
            gate->SetState(true);
        }
    }
}
