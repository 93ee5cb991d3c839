#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// A hand that shows how to move: it slides along its path over and over until the player first
// moves (either joystick axis past 0.01), then hides for good.
class MovingTutorialQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // The movement input of a frame.
    void OnMoveInput(glm::vec2 input);

    float time = 1.5f;  // [s, real time] one pass along the path
    engine::Ref<engine::RectTransform> hand;
    std::vector<engine::Ref<engine::RectTransform>> paths;

private:
    engine::Tween tween_;
    engine::Subscription input_;
};
