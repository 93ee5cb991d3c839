#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class ControlPositionJoyStick;

// The left-handed layout of the touch controls: while the player's "left_handed" option is on,
// every target rectangle is mirrored left to right (anchors, pivot and horizontal position), so
// the joystick sits on the right and the buttons on the left; off, the authored layout returns.
class MirrorLayoutQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Remembers the authored layout and applies the option; then follows its changes.
    void Awake() override;
    void OnDestroy() override;

    void Apply(bool mirrored);
    bool IsMirrored() const { return mirrored_; }

    std::vector<engine::Ref<engine::RectTransform>> targets;
    // Told to take its stick's new resting place after each change.
    engine::Ref<ControlPositionJoyStick> joystick;

private:
    struct Layout {
        glm::vec2 anchorMin, anchorMax, pivot, position;
    };
    std::vector<Layout> authored_;
    bool mirrored_ = false;
    engine::Subscription option_;
};
