#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"

// The look area of the play screen: tracks the finger that pressed it (the mouse acts as finger 0 on desktop)
// and raises each frame's movement of that finger as a look delta [screen pixels]. The first movement after a
// press is dropped, so a press does not jump the view. A gamepad's right stick adds look deltas too
// (stickLookSpeed pixels per second at full tilt).
class UITouchPanelQv : public engine::Behaviour, public engine::PointerHandler {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    int ExecutionOrder() const override { return -100; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    // A finger is on the panel (read by the player's vertical control).
    static inline bool isTouched = false;
    // A look delta [screen pixels, y up].
    static inline engine::Event<glm::vec2> OnChangeInput;

    glm::vec2 lastTouchPosition{0};
    bool resetTouch = false;
    int touchedFingerID = -1;
    float stickLookSpeed = 900;  // pixels per second at full right-stick tilt

private:
    void Release();
    engine::Tween releaseDelay_;
};
