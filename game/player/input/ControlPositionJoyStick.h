#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Joystick;
class RectTransform;
}  // namespace engine

// The joystick's touch area (the left of the play screen): a finger landing on it brings the stick under the
// thumb and drives it. Once per frame it raises the movement vector: a keyboard direction (WASD / arrows,
// always length 1) wins over the stick; a gamepad's left stick counts as a stick; components are in -1..1,
// length at most 1.
class ControlPositionJoyStick : public engine::Behaviour, public engine::PointerHandler {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    int ExecutionOrder() const override { return -100; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    // Drives `joystick` from now on (null detaches).
    void SetMainJoyStick(engine::Joystick* joystick);
    // Takes the stick's present place as the one it returns to on release (after a layout change).
    void ResetRestPosition();
    engine::Joystick* MainJoyStick() const { return _mJoyStick.Get(); }
    // The movement vector for this frame: keys, else the gamepad's left stick, else `joystick`.
    static glm::vec2 ReadMoveInput(const engine::Joystick* joystick);

    // Raised once per frame with the movement vector, also when it is zero.
    static inline engine::Event<glm::vec2> OnChangeMoveInput;
    // A finger landed on the area.
    static inline engine::Event<> OnStartTouch;

    engine::Ref<engine::Joystick> _mJoyStick;
    bool disableWhenNotUse = true;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::RectTransform> JoyStickParent;
    engine::Ref<engine::RectTransform> JoyStickRect;
    engine::Ref<engine::Canvas> _mCanvas;
    engine::Ref<engine::RectTransform> _mCanvasRect;
    engine::Ref<engine::Camera> _mCamera;

protected:
    // The joystick's own pointer callbacks; nothing here, for variants of the area.
    virtual void OnJoystickPointerDown(const engine::PointerEvent&) {}
    virtual void OnJoystickDrag(const engine::PointerEvent&) {}
    virtual void OnJoystickPointerUp(const engine::PointerEvent&) {}

private:
    // Releases the stick so no stale vector remains (disable, pause, focus loss).
    void SendPointerUp();
    void ShowJoystick(bool show);
    engine::Subscription downSub_, dragSub_, upSub_;
    bool held_ = false;
    int fingerId_ = -1;
    glm::vec2 lastPosition_{0};
    glm::vec2 restPosition_{0};  // the stick's authored place, where it returns on release
};
