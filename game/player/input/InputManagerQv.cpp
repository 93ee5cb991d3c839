/*
 * Merges keyboard, mouse, gamepad and on-screen button states into four flags on each Update. The
 * buttons write their entries first, Update reads them, and the end-of-frame hook from SetUp then
 * drops the one-frame flags.
 */
#include "game/player/input/InputManagerQv.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

void InputManagerQv::SetUp() {
    engine::Runtime& runtime = engine::Runtime::Current();
    endOfFrameHook_ = runtime.AddStageHook(engine::Stage::EndOfFrame, 0, [this] { ClearPressFlags(); });
}

void InputManagerQv::OnDestroy() {
    // An id of 0 means no hook is registered. The runtime may already be gone at shutdown, so it
    // is checked before use.
    if (endOfFrameHook_ != 0 && engine::Runtime::Exists())
        engine::Runtime::Current().RemoveStageHook(endOfFrameHook_);
    endOfFrameHook_ = 0;
    Singleton::OnDestroy();
}

namespace {
bool GamepadButtonDown(engine::GamepadButton button) {
    engine::InputState* state = engine::Input::State();
    return state && state->GetGamepadButtonDown(button);
}
}  // namespace

void InputManagerQv::OnDisable() {
    IsPressingUp = IsPressingDown = IsPressedJump = IsPressedAttack = false;
    // Entries are reset in place rather than erased, which keeps references from GetInputData
    // valid.
    for (auto& [id, data] : inputDatas) data = InputData{};
}

InputData& InputManagerQv::GetInputData(const std::string& id) {
    return inputDatas[id];
}

void InputManagerQv::Update() {
    using engine::GamepadButton;
    using engine::Input;
    using engine::Key;
    IsPressingUp = Input::GetKey(Key::Space) || Input::GetGamepadButton(GamepadButton::A) || IsPressing("Up");
    IsPressingDown =
        Input::GetMouseButton(1) || Input::GetGamepadButton(GamepadButton::B) || IsPressing("Down");
    // Reads press edges, unlike IsPressingUp above, so holding Space sets this for one frame only.
    IsPressedJump = Input::GetKeyDown(Key::Space) || GamepadButtonDown(GamepadButton::A) ||
                    GetInputData("Jump").IsPressDown;
    IsPressedAttack = Input::GetKeyDown(Key::E);
}

void InputManagerQv::ClearPressFlags() {
    for (auto& [id, data] : inputDatas) {
        data.IsPressDown = false;
        data.IsPressUp = false;
    }
}
