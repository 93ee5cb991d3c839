/*
 * Checks how the input manager turns on-screen buttons, keys, mouse and gamepad into two kinds of
 * state: holds, which last as long as the input does, and presses, which last one frame. The
 * fixture places three buttons, and the tests press at points inside them or queue device input,
 * then read the manager's flags after each frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/input/InputButtonQv.h"
#include "game/player/input/InputManagerQv.h"
#include "tests/game/player/input/InputTestSupport.h"

namespace {

using engine::Key;

class InputManagerQvTest : public input_test::ControlsTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create("InputManager").AddComponent<InputManagerQv>();
        Button("Jump", {600, 100});
        Button("Up", {700, 100});
        Button("Down", {700, 0});
    }
    // Buttons are 90 px squares given by their lower-left corner, so "Jump" covers x 600 to 690
    // and y 100 to 190, and the press at (640, 140) lands in it. The ID is the name the manager is
    // asked for.
    InputButtonQv* Button(const std::string& id, glm::vec2 corner) {
        auto* b = Area(id, corner, {90, 90})->GetGameObject().AddComponent<InputButtonQv>();
        b->ID = id;
        return b;
    }
    InputManagerQv* manager = nullptr;
};

TEST_F(InputManagerQvTest, AJumpPressLastsOneFrameWhileHoldingDoesNotRepeat) {
    MouseDown({640, 140});
    EXPECT_TRUE(manager->IsPressedJump);
    EXPECT_TRUE(manager->IsPressing("Jump"));
    Frame();
    EXPECT_FALSE(manager->IsPressedJump);
    EXPECT_FALSE(manager->GetInputData("Jump").IsPressDown);
    EXPECT_TRUE(manager->IsPressing("Jump"));
    Frame(10);
    EXPECT_FALSE(manager->IsPressedJump);

    MouseUp();
    EXPECT_FALSE(manager->IsPressing("Jump"));
    // The release flag was there for the release frame and is gone after it.
    EXPECT_FALSE(manager->GetInputData("Jump").IsPressUp);
    bool sawUp = false;
    // The release flag is already cleared when MouseUp() returns, so it has to be caught from
    // inside the frame, at LateUpdate.
    auto hook = w.rt.AddStageHook(engine::Stage::LateUpdate, 0,
                                  [&] { sawUp = sawUp || manager->GetInputData("Jump").IsPressUp; });
    MouseDown({640, 140});
    MouseUp();
    // The hook refers to the local sawUp, while the world outlives the test body, so it must be
    // removed before the function ends.
    w.rt.RemoveStageHook(hook);
    EXPECT_TRUE(sawUp);
}

TEST_F(InputManagerQvTest, HoldButtonsAndTheirKeyboardAndGamepadEquivalents) {
    MouseDown({740, 140});  // "Up"
    EXPECT_TRUE(manager->IsPressingUp);
    EXPECT_FALSE(manager->IsPressedJump);
    MouseUp();
    EXPECT_FALSE(manager->IsPressingUp);
    MouseDown({740, 40});  // "Down"
    EXPECT_TRUE(manager->IsPressingDown);
    MouseUp();

    // `up` and `down` are expected for as long as the input is held, `jumpOnce` and `attack` in
    // the first frame alone. `press` takes true to push and false to let go, which lets one loop
    // drive every device.
    struct Case {
        const char* name;
        std::function<void(bool)> press;
        bool up, down, jumpOnce, attack;
    };
    auto key = [this](Key k) { return [this, k](bool d) { PressKey(k, d); }; };
    auto pad = [this](engine::GamepadButton b) {
        return [this, b](bool d) { w.In().QueueGamepadButton(b, d); };
    };
    Case cases[] = {
        {"Space", key(Key::Space), true, false, true, false},
        {"gamepad A", pad(engine::GamepadButton::A), true, false, true, false},
        {"gamepad B", pad(engine::GamepadButton::B), false, true, false, false},
        {"right mouse", [this](bool d) { w.In().QueueMouseButton(1, d); }, false, true, false, false},
        {"E", key(Key::E), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(true);
        Frame();
        EXPECT_EQ(manager->IsPressingUp, c.up);
        EXPECT_EQ(manager->IsPressingDown, c.down);
        EXPECT_EQ(manager->IsPressedJump, c.jumpOnce);
        EXPECT_EQ(manager->IsPressedAttack, c.attack);
        // The input is still held in this second frame: the holds must stay while the jump and
        // attack flags drop.
        Frame();
        EXPECT_EQ(manager->IsPressingUp, c.up);
        EXPECT_FALSE(manager->IsPressedJump);
        EXPECT_FALSE(manager->IsPressedAttack);
        c.press(false);
        Frame();
        EXPECT_FALSE(manager->IsPressingUp || manager->IsPressingDown);
    }
}

}  // namespace
