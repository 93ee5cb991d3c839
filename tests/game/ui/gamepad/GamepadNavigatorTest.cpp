// Pop-ups worked with a gamepad: the focus ring, A to press, B to close, over shipped screens.
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/gamepad/GamepadNavigatorQv.h"
#include "game/ui/screens/ScreenTestSupport.h"
#include "game/ui/settings/SettingGUIQv.h"
#include "game/ui/shop/GiftGUIQv.h"

namespace {

class GamepadTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pad = Add<GamepadNavigatorQv>("Pad");
    }
    void Tap(engine::GamepadButton button) {
        engine::InputState* input = engine::Input::State();
        input->QueueGamepadButton(button, true);
        Frames(1);
        input->QueueGamepadButton(button, false);
        Frames(1);
    }
    GamepadNavigatorQv* pad = nullptr;
};

TEST_F(GamepadTest, DpadMovesTheFocusAcrossThePopUpAndAPressesIt) {
    SettingGUIQv* settings = Open<SettingGUIQv>();
    Settle();
    Tap(engine::GamepadButton::DPadDown);  // the first press shows the focus
    ASSERT_NE(pad->Focused(), nullptr);
    EXPECT_EQ(pad->FocusedPopup(), settings);
    // It starts on the first control, the music switch; right is its volume, which left and
    // right then change.
    ASSERT_EQ(pad->Focused()->GetGameObject().GetTransform().Parent()->GetGameObject().Name(), "Music");
    auto* music = dynamic_cast<engine::Toggle*>(pad->Focused());
    ASSERT_NE(music, nullptr);
    const bool was = music->isOn;
    Tap(engine::GamepadButton::A);
    EXPECT_NE(music->isOn, was);
    Tap(engine::GamepadButton::DPadRight);
    auto* volume = dynamic_cast<engine::Slider*>(pad->Focused());
    ASSERT_NE(volume, nullptr);
    const float before = volume->Value();
    Tap(engine::GamepadButton::DPadLeft);
    EXPECT_NEAR(volume->Value(), before - 0.1f, 1e-4f);
    EXPECT_EQ(pad->Focused(), volume) << "left and right change a slider";
    // Down goes to the next row.
    Tap(engine::GamepadButton::DPadDown);
    EXPECT_EQ(pad->Focused()->GetGameObject().GetTransform().Parent()->GetGameObject().Name(), "Sound");
}

TEST_F(GamepadTest, BClosesThePopUpThroughItsOwnCloseButton) {
    GiftGUIQv* gift = Open<GiftGUIQv>();
    int closed = 0;
    gift->SetUp("pad_gift", "Gift", "", 0, nullptr, false, nullptr);
    gift->OnClose([&] { ++closed; });
    Settle();
    Tap(engine::GamepadButton::B);
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOpen<GiftGUIQv>());
    Tap(engine::GamepadButton::A);  // nothing open: nothing happens
    EXPECT_EQ(pad->FocusedPopup(), nullptr);
}

}  // namespace
