#pragma once

#include <string>

#include "game/ui/widgets/ButtonScale.h"

// A hold button of the play screen (ids "Jump", "Up", "Down"): reports its press, release and hold to the
// input manager's entry of its ID.
class InputButtonQv : public KeloExtension::GUI::ButtonScale {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    // A hidden button is not held (its Update stops, so the entry is cleared here).
    void OnDisable() override;
    // Before the input manager merges the entries.
    int ExecutionOrder() const override { return -200; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    std::string ID;
};
