/*
 * Opens a chest by starting its togglers and counting their reports in a shared counter; the
 * report that brings the count to the size of toggles activates the inside items. Init only poses
 * the togglers and wakes nothing.
 */
#include "game/world/interact/ChestQv.h"

#include "engine/core/GameObject.h"
#include "game/world/TogglerQv.h"
#include "game/world/interact/ChestItemQv.h"

void ChestQv::Fields(engine::FieldVisitor& v) {
    InteractableObjectQv::Fields(v);
    v("toggles", toggles);
    v("insideItems", insideItems);
    v("offEffect", offEffect);
}

void ChestQv::Init(bool startState) {
    for (auto& t : toggles) {
        if (TogglerQv* toggler = t.Get()) toggler->SetState(startState);
    }
}

void ChestQv::BeInteract(PlayerQv& /*player*/) {
    SetInteractable(false);
    if (engine::GameObject* off = offEffect.Get()) off->SetActive(false);
    // A fresh counter per opening: reports of an earlier opening never count toward this one.
    opening_ = std::make_shared<int>(0);
    // The callbacks hold the counter weakly: once a later opening replaces opening_, the old
    // counter is freed and its late reports return early.
    std::weak_ptr<int> counter = opening_;
    const int total = static_cast<int>(toggles.size());
    engine::Ref<ChestQv> self(this);
    for (auto& t : toggles) {
        TogglerQv* toggler = t.Get();
        if (!toggler) continue;
        toggler->Open([self, counter, total] {
            std::shared_ptr<int> count = counter.lock();
            ChestQv* me = self.Get();
            if (!count || !me) return;
            if (++*count == total) me->WakeContents();
        });
    }
}

void ChestQv::WakeContents() {
    for (auto& item : insideItems) {
        if (ChestItemQv* i = item.Get()) i->Activate();
    }
}
