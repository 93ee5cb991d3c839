#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// A bird that flies the player across a gap and comes back: each Move (its moving zone calls it
// when the player climbs on) flies from where the bird is to the last point in timeMove seconds,
// waits timeDelay seconds of game time there and flies back to the first point. A Move during a
// flight starts another one from where the bird is, alongside the first. Without points it does
// nothing.
class BirdMoveQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Move();

    float timeMove = 0;   // [s] each way
    float timeDelay = 3;  // [s] at the far end
    bool lookAtTarget = false;
    float rotationSpeed = 0;  // turning rate factor [1/s]
    engine::Ease ease = engine::Ease::Linear;
    std::vector<engine::Ref<engine::Transform>> points;  // first: home, last: the far end
    glm::quat targetQ{1, 0, 0, 0};
    engine::Tween tween;  // the latest flight

private:
    void FlyBack();
};
