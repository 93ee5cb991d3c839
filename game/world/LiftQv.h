#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/world/TransporterQv.h"

namespace engine {
class Transform;
}

// A lift: waits at startPos, and once the player steps on rides to destination in timeMove
// seconds, moved on the physics step so the rider's capsule and the car never part. It stays at
// the top until a reset trigger (TransportReseterQv) brings it back; a revive does not, so a room
// with a lift gives the player a reset trigger within reach.
class LiftQv : public TransporterQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void ResetPosition() override;
    void Go() override;

    float timeMove = 0;  // [s] from start to destination
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> destination;
    engine::Tween moveTween;
};
