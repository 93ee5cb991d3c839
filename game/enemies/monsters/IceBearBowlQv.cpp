/*
 * Sends the bear to its eating point when GoEating is raised. Start subscribes before the base
 * Start, so an event raised there for an already filled bowl still reaches the bear.
 */
#include "game/enemies/monsters/IceBearBowlQv.h"

#include "game/enemies/monsters/IceBearMoveQv.h"

void IceBearBowlQv::Fields(engine::FieldVisitor& v) {
    CollectItemObstacleQv::Fields(v);
    v("bear", bear);
}

void IceBearBowlQv::Start() {
    engine::Ref<IceBearMoveQv> b = bear;
    goEating_ = GoEating.Subscribe([b] {
        if (IceBearMoveQv* walker = b.Get()) walker->MoveToEatingPoint();
    });
    CollectItemObstacleQv::Start();
}

void IceBearBowlQv::OnDestroy() {
    goEating_.Reset();
    CollectItemObstacleQv::OnDestroy();
}
