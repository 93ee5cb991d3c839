/*
 * Feeds the game one movement vector per frame from a touch stick, the keyboard or a gamepad. A
 * press claims one finger, brings the stick under it and hands it the event; that finger's drags
 * and release follow the same path, and Update raises the vector of the source that wins. The
 * claimed finger and its last position are remembered, so a lost touch, a disable, a pause or a
 * loss of focus can release the stick with a made-up event.
 */
#include "game/player/input/ControlPositionJoyStick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/input/CustomDynamicJoystick.h"

namespace {
// At or below this length the gamepad stick counts as centred and the on-screen stick is read
// instead.
constexpr float kPadDeadZone = 0.15f;

bool FingerDown(int fingerId) {
    engine::InputState* state = engine::Input::State();
    return state && state->FindTouch(fingerId) != nullptr;
}

// Only shortens: (1, 1) becomes about (0.71, 0.71), (0.3, 0.4) stays, and a zero vector is never
// divided.
glm::vec2 ClampLength(glm::vec2 v) {
    float len = glm::length(v);
    return len > 1 ? v / len : v;
}
}  // namespace

void ControlPositionJoyStick::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("_mJoyStick", _mJoyStick);
    v("disableWhenNotUse", disableWhenNotUse);
    v("tutorial", tutorial);
}

void ControlPositionJoyStick::Awake() {
    // Must be set before SetMainJoyStick, which finds the canvas through it.
    JoyStickParent = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (engine::Joystick* stick = _mJoyStick.Get()) {
        _mJoyStick.Reset();
        SetMainJoyStick(stick);
    }
}

void ControlPositionJoyStick::SetMainJoyStick(engine::Joystick* joystick) {
    downSub_.Reset();
    dragSub_.Reset();
    upSub_.Reset();
    held_ = false;
    _mJoyStick = engine::Ref<engine::Joystick>(joystick);
    if (!joystick) {
        JoyStickRect.Reset();
        return;
    }
    JoyStickRect = engine::Ref<engine::RectTransform>(joystick->GetComponent<engine::RectTransform>());
    if (JoyStickRect) restPosition_ = JoyStickRect->anchoredPosition;
    engine::Runtime& runtime = engine::Runtime::Current();
    _mCamera = engine::Ref<engine::Camera>(runtime.FindObjectOfType<engine::Camera>());
    _mCanvas = engine::Ref<engine::Canvas>(JoyStickParent ? JoyStickParent->GetCanvas() : nullptr);
    _mCanvasRect = engine::Ref<engine::RectTransform>(
        _mCanvas ? _mCanvas->GetComponent<engine::RectTransform>() : nullptr);
    downSub_ = joystick->PointerDown().Subscribe(
        [this](const engine::PointerEvent& e) { OnJoystickPointerDown(e); });
    dragSub_ = joystick->Dragged().Subscribe([this](const engine::PointerEvent& e) { OnJoystickDrag(e); });
    upSub_ =
        joystick->PointerUp().Subscribe([this](const engine::PointerEvent& e) { OnJoystickPointerUp(e); });
    ShowJoystick(!disableWhenNotUse);
}

// Call it while no finger holds the stick: during a touch the rectangle lies under the thumb, and
// that place would become the rest position.
void ControlPositionJoyStick::ResetRestPosition() {
    if (engine::RectTransform* rect = JoyStickRect.Get()) restPosition_ = rect->anchoredPosition;
}

void ControlPositionJoyStick::ShowJoystick(bool show) {
    engine::Joystick* stick = _mJoyStick.Get();
    // A stick on this same object is left alone: switching it off would stop this area's own
    // Update.
    if (stick && &stick->GetGameObject() != &GetGameObject()) stick->GetGameObject().SetActive(show);
}

glm::vec2 ControlPositionJoyStick::ReadMoveInput(const engine::Joystick* joystick) {
    glm::vec2 axes(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    glm::vec2 pad = engine::Input::GetStick(engine::GamepadStick::Left);
    // The axes fall back to the gamepad's left stick where no key is held; a pair that is exactly the stick
    // is the stick, and keeps its analogue length.
    if (axes != pad) {
        float len = glm::length(axes);
        // A direction is stretched to length 1: (1, 1) gives about (0.71, 0.71), and even (0.02,
        // 0) gives (1, 0). The test below therefore only tells a direction from none; with none,
        // the on-screen stick decides.
        glm::vec2 keys = len < 0.00001f ? glm::vec2(0) : axes / len;
        if (glm::dot(keys, keys) >= 0.1f) return keys;
    } else if (glm::length(pad) > kPadDeadZone) {
        return ClampLength(pad);
    }
    return joystick ? joystick->Direction() : glm::vec2(0);
}

void ControlPositionJoyStick::Update() {
    // A thumb the system dropped without a pointer-up must not leave the player running.
    if (held_ && !FingerDown(fingerId_)) SendPointerUp();
    OnChangeMoveInput.Raise(ReadMoveInput(_mJoyStick.Get()));
}

void ControlPositionJoyStick::OnPointerDown(const engine::PointerEvent& e) {
    // held_ alone does not block a press: if the claimed finger has vanished without a pointer-up,
    // the new finger takes over.
    if (held_ && FingerDown(fingerId_)) return;  // one thumb drives the stick; a second one is ignored
    held_ = true;
    fingerId_ = e.pointerId;
    lastPosition_ = e.position;
    OnStartTouch.Raise();
    engine::Joystick* stick = _mJoyStick.Get();
    if (!stick) return;
    // The rectangle moves before the stick gets the event, so the stick handles the press at its
    // new place.
    if (engine::RectTransform* rect = JoyStickRect.Get()) PlaceRectAtScreenPoint(*rect, e.position);
    ShowJoystick(true);
    stick->OnPointerDown(e);
    if (engine::GameObject* hint = tutorial.Get()) hint->SetActive(false);
}

void ControlPositionJoyStick::OnDrag(const engine::PointerEvent& e) {
    if (!held_ || e.pointerId != fingerId_) return;
    lastPosition_ = e.position;
    if (engine::Joystick* stick = _mJoyStick.Get()) stick->OnDrag(e);
}

void ControlPositionJoyStick::OnPointerUp(const engine::PointerEvent& e) {
    if (!held_ || e.pointerId != fingerId_) return;
    held_ = false;
    if (engine::Joystick* stick = _mJoyStick.Get()) stick->OnPointerUp(e);
    if (engine::RectTransform* rect = JoyStickRect.Get()) rect->anchoredPosition = restPosition_;
    ShowJoystick(!disableWhenNotUse);
}

// Clearing held_ first makes a late pointer-up from the same finger do nothing. There is no check
// for a held finger, so before the first press the event carries pointer id -1 and position (0,
// 0).
void ControlPositionJoyStick::SendPointerUp() {
    held_ = false;
    engine::PointerEvent e;
    e.pointerId = fingerId_;
    e.position = lastPosition_;
    if (engine::Joystick* stick = _mJoyStick.Get()) stick->OnPointerUp(e);
    if (engine::RectTransform* rect = JoyStickRect.Get()) rect->anchoredPosition = restPosition_;
}

void ControlPositionJoyStick::OnDisable() {
    SendPointerUp();
    // Update stops now; the player keeps the last vector it heard, so make that zero.
    OnChangeMoveInput.Raise(glm::vec2(0));
}

void ControlPositionJoyStick::OnDestroy() {
    // The handlers capture this, so they must not stay subscribed to a stick that outlives the
    // area.
    downSub_.Reset();
    dragSub_.Reset();
    upSub_.Reset();
}

void ControlPositionJoyStick::OnApplicationPause(bool paused) {
    if (paused) SendPointerUp();
}

void ControlPositionJoyStick::OnApplicationFocus(bool focused) {
    if (!focused) SendPointerUp();
}
