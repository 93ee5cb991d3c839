#include <gtest/gtest.h>

#include <vector>

#include "game/player/input/UITouchPanelQv.h"
#include "tests/game/player/input/InputTestSupport.h"

namespace {

// The right half of the screen is the look panel.
class UITouchPanelQvTest : public input_test::ControlsTest {
protected:
    void SetUp() override {
        panel = Area("Look", {400, 0}, {400, 600})->GetGameObject().AddComponent<UITouchPanelQv>();
        sub = UITouchPanelQv::OnChangeInput.Subscribe([this](glm::vec2 d) { deltas.push_back(d); });
    }
    void TearDown() override { UITouchPanelQv::isTouched = false; }

    UITouchPanelQv* panel = nullptr;
    engine::Subscription sub;
    std::vector<glm::vec2> deltas;
};

TEST_F(UITouchPanelQvTest, TheFirstMovementAfterAPressIsDroppedThenDeltasFollowTheFinger) {
    MouseDown({600, 300});
    EXPECT_TRUE(UITouchPanelQv::isTouched);
    MouseMove({640, 300});
    EXPECT_TRUE(deltas.empty());
    MouseMove({660, 310});
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(deltas[0], glm::vec2(20, 10));
    Frame();  // no movement, no delta
    EXPECT_EQ(deltas.size(), 1u);
    MouseUp();
    EXPECT_FALSE(UITouchPanelQv::isTouched);

    // Each new press drops its own first movement again.
    MouseDown({500, 300});
    MouseMove({480, 300});
    MouseMove({470, 290});
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_EQ(deltas[1], glm::vec2(-10, -10));
}

TEST_F(UITouchPanelQvTest, AFingerThatVanishesCountsAsReleasedWithoutAJump) {
    w.In().QueueTouchBegin(3, {700, 500});
    Frame();
    w.In().QueueTouchMove(3, {710, 500});
    Frame();
    w.In().QueueTouchMove(3, {720, 500});
    Frame();
    ASSERT_EQ(deltas.size(), 1u);
    // The system drops the tracked finger from its list (a cancelled gesture) and no pointer-up
    // comes: read as position zero it would turn the view by the whole way to the corner.
    panel->touchedFingerID = 42;
    Frame();
    EXPECT_FALSE(UITouchPanelQv::isTouched);
    EXPECT_EQ(deltas.size(), 1u);
    Frame(3);
    EXPECT_EQ(deltas.size(), 1u);
}

TEST_F(UITouchPanelQvTest, FocusLossAndDisablingRelease) {
    MouseDown({600, 300});
    w.rt.SendApplicationFocus(false);
    EXPECT_FALSE(UITouchPanelQv::isTouched);
    MouseMove({650, 300});
    MouseMove({700, 300});
    EXPECT_TRUE(deltas.empty());
    MouseUp();

    MouseDown({600, 300});
    panel->SetEnabled(false);
    Frame(3);
    EXPECT_TRUE(UITouchPanelQv::isTouched);  // a brief grace, in real time
    Frame(5);
    EXPECT_FALSE(UITouchPanelQv::isTouched);
}

TEST_F(UITouchPanelQvTest, TheGamepadRightStickLooksToo) {
    panel->stickLookSpeed = 600;
    w.In().QueueStick(engine::GamepadStick::Right, {1, -0.5f});
    Frame();
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_NEAR(deltas[0].x, 10, 1e-3f);
    EXPECT_NEAR(deltas[0].y, -5, 1e-3f);
    w.In().QueueStick(engine::GamepadStick::Right, {0.1f, 0});  // resting stick
    Frame(3);
    EXPECT_EQ(deltas.size(), 1u);
}

}  // namespace
