/*
 * Loads the shipped controls prefab and plays several fingers on it at once, to check that the
 * joystick area, look panel and buttons work together in their real layout. The fixture keeps the
 * latest move vector and adds up the look deltas, both received through static events. Each touch
 * event is followed by a frame, so the checks see its result. The touch points are tied to the
 * prefab's layout and have to change with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/GameModule.h"
#include "game/player/input/ControlPositionJoyStick.h"
#include "game/player/input/InputManagerQv.h"
#include "game/player/input/UITouchPanelQv.h"
#include "tests/game/player/input/InputTestSupport.h"

namespace {

// The shipped play controls on a phone-shaped 1920 x 1080 screen, driven by fingers.
class PlayControlsContentTest : public input_test::ControlsTest {
protected:
    // The asset root and the game's registration come before the prefab is instantiated, which
    // needs both. The screen and the canvas reference share one size, replacing the 800 x 600 of
    // the base class, so touch points are also canvas units.
    void SetUp() override {
        w.rt.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        game::RegisterGame(w.rt);
        engine::Screen::SetSize(1920, 1080);
        w.canvas->referenceResolution = {1920, 1080};
        controls = engine::Resources::Instantiate("Prefabs/UI/PlayControls", &w.canvasObject->GetTransform());
        ASSERT_TRUE(controls);
        moveSub = ControlPositionJoyStick::OnChangeMoveInput.Subscribe([this](glm::vec2 v) { move = v; });
        lookSub = UITouchPanelQv::OnChangeInput.Subscribe([this](glm::vec2 d) { look += d; });
        Frame();
    }
    // The flag is static and would otherwise carry a held touch over into the next test.
    void TearDown() override { UITouchPanelQv::isTouched = false; }
    void Touch(const char* phase, int finger, glm::vec2 at) {
        std::string p = phase;
        if (p == "begin") w.In().QueueTouchBegin(finger, at);
        if (p == "move") w.In().QueueTouchMove(finger, at);
        if (p == "end") w.In().QueueTouchEnd(finger, at);
        Frame();
    }

    engine::GameObject* controls = nullptr;
    engine::Subscription moveSub, lookSub;
    glm::vec2 move{0}, look{0};
};

TEST_F(PlayControlsContentTest, ThumbsMoveLookAndJumpAtOnce) {
    InputManagerQv* input = InputManagerQv::Ins();
    ASSERT_TRUE(input);
    // Left thumb anywhere on the lower left, right thumb on the free right half, then the jump.
    Touch("begin", 1, {500, 400});
    Touch("begin", 2, {1300, 500});
    Touch("move", 1, {560, 400});
    Touch("move", 2, {1320, 500});
    // The panel drops the first movement after a press, here the 20 px to x 1320. What counts is
    // (1350, 520) - (1320, 500), the (30, 20) expected below.
    Touch("move", 2, {1350, 520});
    // Just a lower bound, since the exact value depends on the ring size set in the prefab.
    EXPECT_GT(move.x, 0.2f);
    EXPECT_NEAR(move.y, 0, 1e-3f);
    EXPECT_EQ(look, glm::vec2(30, 20));
    EXPECT_TRUE(UITouchPanelQv::isTouched);

    Touch("begin", 3, {1720, 200});  // the jump button's centre
    // Fingers 1 and 2 are still down here, so the jump has to register beside a held move and
    // look.
    EXPECT_TRUE(input->IsPressedJump);
    Frame();
    EXPECT_FALSE(input->IsPressedJump);
    EXPECT_TRUE(input->IsPressing("Jump"));
    Touch("end", 3, {1720, 200});
    Touch("end", 1, {560, 400});
    Touch("end", 2, {1350, 520});
    EXPECT_EQ(move, glm::vec2(0));
    EXPECT_FALSE(UITouchPanelQv::isTouched);
}

TEST_F(PlayControlsContentTest, TheFlySetHoldsUpAndDown) {
    InputManagerQv* input = InputManagerQv::Ins();
    engine::Transform* fly = controls->GetTransform().Find("Fly");
    engine::Transform* normal = controls->GetTransform().Find("Normal");
    ASSERT_TRUE(fly && normal);
    // The two sets are swapped by hand, and the frame after it lets the change take effect before
    // a finger comes down.
    fly->GetGameObject().SetActive(true);
    normal->GetGameObject().SetActive(false);
    Frame();
    Touch("begin", 1, {1720, 480});
    EXPECT_TRUE(input->IsPressingUp);
    Touch("end", 1, {1720, 480});
    EXPECT_FALSE(input->IsPressingUp);

    // Leaving the water while Up is held hides the fly set: nothing may stay held.
    Touch("begin", 1, {1720, 480});
    ASSERT_TRUE(input->IsPressingUp);
    fly->GetGameObject().SetActive(false);
    normal->GetGameObject().SetActive(true);
    Frame();
    EXPECT_FALSE(input->IsPressingUp);
    // The finger is lifted after its button has gone, so that finger 1 can begin a new touch
    // below.
    Touch("end", 1, {1720, 480});
    fly->GetGameObject().SetActive(true);
    normal->GetGameObject().SetActive(false);
    // The same point pressed Jump in the test above. With the fly set shown it must mean Down and
    // leave the jump flag alone.
    Touch("begin", 1, {1720, 200});
    EXPECT_TRUE(input->IsPressingDown);
    EXPECT_FALSE(input->IsPressedJump);
    Touch("end", 1, {1720, 200});
}

}  // namespace
