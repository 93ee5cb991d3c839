/*
 * Passes a button's press, release and hold on to the InputManagerQv entry of its ID, and does
 * nothing while no manager exists.
 */
#include "game/player/input/InputButtonQv.h"

#include "game/player/input/InputManagerQv.h"

void InputButtonQv::Fields(engine::FieldVisitor& v) {
    ButtonScale::Fields(v);
    v("ID", ID);
}

void InputButtonQv::OnPointerDown(const engine::PointerEvent& e) {
    ButtonScale::OnPointerDown(e);
    // Only ever set here; the manager clears it at the end of the frame, so a tap within one frame
    // leaves both press and release flags set.
    if (auto* manager = InputManagerQv::Ins()) manager->GetInputData(ID).IsPressDown = true;
}

void InputButtonQv::OnPointerUp(const engine::PointerEvent& e) {
    ButtonScale::OnPointerUp(e);
    if (auto* manager = InputManagerQv::Ins()) manager->GetInputData(ID).IsPressUp = true;
}

void InputButtonQv::Update() {
    if (auto* manager = InputManagerQv::Ins()) manager->GetInputData(ID).IsPressing = isPressed;
}

void InputButtonQv::OnDisable() {
    ButtonScale::OnDisable();
    if (auto* manager = InputManagerQv::Ins()) manager->GetInputData(ID).IsPressing = false;
}
