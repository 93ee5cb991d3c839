/*
 * Plays mouse, key and gamepad input into a joystick area and checks the move vector it raises and
 * where the on-screen stick is drawn. The fixture builds the area with a stick, a ring and a hint
 * inside it, and records the raised vectors and touch starts through subscriptions. The tests
 * queue input, run a frame and then compare the last recorded vector, because the area reports its
 * input once per frame. They cover the stick's placement, the priority between input sources, and
 * the release when focus is lost or the area is disabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "game/player/input/ControlPositionJoyStick.h"
#include "game/player/input/CustomDynamicJoystick.h"
#include "tests/game/player/input/InputTestSupport.h"

namespace {

using engine::Key;

// The left half of the screen is the joystick area; the stick under it has a 200 px ring.
class ControlPositionJoyStickTest : public input_test::ControlsTest {
protected:
    // The area must receive the presses itself, so the stick, ring and hint drawn inside it have
    // their images taken out of raycasts.
    void SetUp() override {
        area = Area("Area", {0, 0}, {400, 600});
        areaControl = area->GetGameObject().AddComponent<ControlPositionJoyStick>();
        areaControl->disableWhenNotUse = true;
        engine::RectTransform* stickRect = Area("Stick", {100, 100}, {200, 200}, &area->GetGameObject());
        stickRect->GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
        engine::RectTransform* ring = Area("Ring", {100, 100}, {200, 200}, &stickRect->GetGameObject());
        // Area() works out a position relative to the middle of the canvas, which is wrong for a
        // child of the stick, so the offset is reset to put the ring at the stick's own place.
        ring->anchoredPosition = {0, 0};
        ring->GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
        hint = &Area("Hint", {0, 0}, {50, 50}, &area->GetGameObject())->GetGameObject();
        hint->GetComponent<engine::Image>()->raycastTarget = false;
        areaControl->tutorial = engine::Ref<engine::GameObject>(hint);

        stick = stickRect->GetGameObject().AddComponent<CustomDynamicJoystick>();
        stick->background = engine::Ref<engine::RectTransform>(ring);
        areaControl->SetMainJoyStick(stick);
        // Both events are static and the handlers capture this fixture, so the subscriptions are
        // kept in members for the length of the test.
        sub =
            ControlPositionJoyStick::OnChangeMoveInput.Subscribe([this](glm::vec2 v) { moves.push_back(v); });
        starts = ControlPositionJoyStick::OnStartTouch.Subscribe([this] { ++touches; });
        ringRect = ring;
        rest = stickRect->anchoredPosition;
    }
    // The value 99 lies far outside the stick's range, so a test expecting zero fails if no vector
    // was ever raised.
    glm::vec2 LastMove() const { return moves.empty() ? glm::vec2(99) : moves.back(); }
    glm::vec2 RingCentre() const {
        glm::vec4 b = ringRect->ScreenBounds();
        return {b.x + b.z * 0.5f, b.y + b.w * 0.5f};
    }

    engine::RectTransform* area = nullptr;
    engine::RectTransform* ringRect = nullptr;
    glm::vec2 rest{0};
    engine::GameObject* hint = nullptr;
    ControlPositionJoyStick* areaControl = nullptr;
    CustomDynamicJoystick* stick = nullptr;
    engine::Subscription sub, starts;
    std::vector<glm::vec2> moves;
    int touches = 0;
};

// Compares with a small tolerance, since normalised vectors and screen positions carry rounding
// errors that an exact comparison would reject.
void ExpectVec(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(ControlPositionJoyStickTest, TheStickComesUnderTheThumbAndTheRingFollowsAFarThumb) {
    Frame();
    EXPECT_FALSE(stick->GetGameObject().ActiveSelf());  // hidden until touched
    ExpectVec(LastMove(), {0, 0});                      // raised every frame, zero too

    MouseDown({60, 420});
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(stick->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ringRect->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hint->ActiveSelf());
    ExpectVec(RingCentre(), {60, 420});
    ExpectVec(LastMove(), {0, 0});

    MouseMove({110, 420});  // half a ring radius to the right
    ExpectVec(LastMove(), {0.5f, 0});
    MouseMove({210, 420});  // 1.5 radii: the ring slides half a radius after the thumb
    ExpectVec(LastMove(), {1, 0});
    ExpectVec(RingCentre(), {110, 420});
    // The vector is measured from the ring's new centre: (110, 470) - (110, 420) is 50 px straight
    // up, which over the 100 px radius gives (0, 0.5). Measured from the old centre, x would be
    // 0.5 as well.
    MouseMove({110, 470});
    ExpectVec(LastMove(), {0, 0.5f});

    engine::RectTransform* stickRect = stick->GetComponent<engine::RectTransform>();
    ASSERT_NE(stickRect->anchoredPosition, rest);
    MouseUp();
    ExpectVec(LastMove(), {0, 0});
    EXPECT_FALSE(stick->GetGameObject().ActiveSelf());
    EXPECT_EQ(stickRect->anchoredPosition, rest);  // back at its authored place
}

// The mouse stays pressed through the whole table, so the touch stick keeps offering (0.5, 0) and
// shows up whenever keys and gamepad give nothing.
TEST_F(ControlPositionJoyStickTest, KeysWinOverTheSticksUnlessTheyCancelOut) {
    MouseDown({200, 300});
    MouseMove({250, 300});  // the on-screen stick reads (0.5, 0)
    ASSERT_NEAR(LastMove().x, 0.5f, 1e-3f);
    struct Case {
        const char* name;
        std::vector<Key> keys;
        glm::vec2 pad;
        glm::vec2 want;
    };
    const float d = 0.70710678f;
    // Keys and gamepad are added, and a sum longer than 1 is scaled back to length 1. In the last
    // row A plus the pad gives (-1, 0.5) of length 1.118, hence (-0.894427, 0.447214). The pad
    // alone at 0.4 is short enough to stay as it is.
    std::vector<Case> cases = {
        {"no keys: the touch stick", {}, {0, 0}, {0.5f, 0}},
        {"W", {Key::W}, {0, 0}, {0, 1}},
        {"W+D is still length 1", {Key::W, Key::D}, {0, 0}, {d, d}},
        {"Left arrow", {Key::Left}, {0, 0}, {-1, 0}},
        {"W+S cancel: the touch stick", {Key::W, Key::S}, {0, 0}, {0.5f, 0}},
        {"gamepad stick keeps its length", {}, {0, -0.4f}, {0, -0.4f}},
        {"gamepad stick inside its dead zone", {}, {0.05f, 0}, {0.5f, 0}},
        {"a key with the pad held", {Key::A}, {0, 0.5f}, {-0.894427f, 0.447214f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Key k : c.keys) PressKey(k, true);
        w.In().QueueStick(engine::GamepadStick::Left, c.pad);
        Frame();
        ExpectVec(LastMove(), c.want);
        // Keys and pad are let go and one more frame is run, so that no input leaks into the next
        // row.
        for (Key k : c.keys) PressKey(k, false);
        w.In().QueueStick(engine::GamepadStick::Left, {0, 0});
        Frame();
    }
}

TEST_F(ControlPositionJoyStickTest, LosingFocusOrDisablingReleasesTheStick) {
    MouseDown({200, 300});
    MouseMove({260, 300});
    ASSERT_GT(LastMove().x, 0.5f);
    w.rt.SendApplicationFocus(false);
    Frame();
    ExpectVec(LastMove(), {0, 0});

    // A new press still works after the release, and disabling the area clears it too.
    MouseUp();
    // The button was still down when focus went away, so it has to be released first for this to
    // count as a new press.
    MouseDown({200, 300});
    MouseMove({260, 300});
    ASSERT_GT(LastMove().x, 0.5f);
    // No frame runs after this call, so the zero vector has to be raised by the disabling itself.
    areaControl->SetEnabled(false);
    ExpectVec(stick->Direction(), {0, 0});
    ExpectVec(LastMove(), {0, 0});  // the player hears the stop, though no more frames are raised
}

TEST(CustomDynamicJoystickTest, ThresholdIsKeptPositive) {
    UiTestWorld w;
    auto* stick = engine::GameObject::Create("Stick").AddComponent<CustomDynamicJoystick>();
    // The sign is dropped rather than the value being clamped: -2 reads back as 2, not 0.
    stick->SetMoveThreshold(-2);
    EXPECT_FLOAT_EQ(stick->MoveThreshold(), 2);
}

}  // namespace
