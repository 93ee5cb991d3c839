#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/collect/CollectItemObstacleQv.h"

class IceBearMoveQv;

// The ice bear's bowl: an item obstacle that always takes a hand-over; once filled (now, or in
// an earlier play) the bear walks over to it.
class IceBearBowlQv : public CollectItemObstacleQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    bool Interactable() const override { return true; }

    engine::Ref<IceBearMoveQv> bear;

private:
    engine::Subscription goEating_;
};
