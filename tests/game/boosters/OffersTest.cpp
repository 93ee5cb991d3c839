// Offer points and the play screen's booster controls: a booster started from anywhere hides the
// points offering it and starts the button's countdown; an owned skin's stand is hidden from the
// start; the countdown and clock texts.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterManagerQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/boosters/controls/BoosterButtonQv.h"
#include "game/boosters/controls/CountDownGroupQv.h"
#include "game/boosters/controls/CountdownText.h"
#include "game/boosters/controls/TimeCounterQv.h"
#include "game/boosters/points/GetBoosterPointQv.h"
#include "game/boosters/points/GetSkinPointQv.h"
#include "game/data/SkinDataZ.h"
#include "game/world/interact/InteractTestSupport.h"

namespace offers_test {
namespace {

// The two texts round in opposite directions. WholeSeconds rounds up, so a running count shows 0
// only once no time is left, while Clock drops the fraction. At 4.01 that gives "5" and "00:04".
TEST(CountdownTextTest, WholeSecondsRoundUpAndTheClockShowsMinutesAndSeconds) {
    struct Case {
        float value;
        const char* seconds;
        const char* clock;
    };
    // 125.7 becomes "126" in seconds, but the clock takes 125 = 2 * 60 + 5 and shows "02:05".
    // Negative time reads as zero in both forms, and minutes run past two digits instead of
    // wrapping into hours, so 6000 gives "100:00".
    for (const Case c : {Case{5, "5", "00:05"}, Case{4.01f, "5", "00:04"}, Case{0.2f, "1", "00:00"}, Case{0, "0", "00:00"},
                         Case{-3, "0", "00:00"}, Case{125.7f, "126", "02:05"}, Case{59.99f, "60", "00:59"},
                         Case{6000, "6000", "100:00"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CountdownText::WholeSeconds(c.value), c.seconds);
        EXPECT_EQ(CountdownText::Clock(c.value), c.clock);
    }
    EXPECT_FLOAT_EQ(CountdownText::Fraction(2, 0), 0) << "a count of no time has nothing to fill";
    EXPECT_FLOAT_EQ(CountdownText::Fraction(1.5f, 3), 0.5f);
}

class OfferTest : public interact_test::InteractTest {
public:
    // Every call creates a new object, even for a name used before, so two labels never share a
    // component.
    template <class T>
    T* Widget(const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name);
        return go.AddComponent<T>();
    }
    engine::Text* Label() { return Widget<engine::Text>("Label"); }
    engine::Image* Fill() { return Widget<engine::Image>("Fill"); }
    // Steps `seconds` of game time and returns the label's text then.
    std::string After(double seconds, engine::Text& text) {
        // The steps add up over a test: each call continues from the time where the last one
        // stopped.
        Seconds(seconds);
        return text.text;
    }
};

// After the first half second the samples fall midway between whole seconds, so a frame more or
// less cannot change the expected digit. With 3.5 s left the text is "4" and white; with 2.5 s
// left it is "3" and in the warning color.
TEST_F(OfferTest, AFiveSecondCountShowsFiveDownToOneAndWarnsFromThree) {
    auto* counter = Widget<TimeCounterQv>("Counter");
    counter->text = engine::Ref<engine::Text>(Label());
    counter->progressImage = engine::Ref<engine::Image>(Fill());
    bool finished = false;
    Frames(1);
    counter->CountDown(5, [&] { finished = true; });
    engine::Text& text = *counter->text.Get();
    EXPECT_EQ(text.text, "5");
    EXPECT_EQ(text.color, engine::Color::White());
    EXPECT_EQ(After(0.5, text), "5");
    EXPECT_EQ(After(1.0, text), "4");
    EXPECT_EQ(text.color, engine::Color::White());
    EXPECT_EQ(After(1.0, text), "3");
    EXPECT_EQ(text.color, counter->warningColor);
    EXPECT_EQ(After(1.0, text), "2");
    EXPECT_EQ(After(1.0, text), "1");
    // 4.5 s have passed, so 0.5 of 5 s remains and the fill is 0.1. The tolerance of 0.02 stands
    // for 0.1 s of this count.
    EXPECT_NEAR(counter->progressImage->fillAmount, 0.1f, 0.02f);
    EXPECT_FALSE(finished);
    // This brings the total to 5.1 s, just past the end of the count.
    Seconds(0.6);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(counter->GetGameObject().ActiveSelf());

    // No time at all: hidden and finished at once, nothing divided by zero.
    finished = false;
    // No frame is stepped before the check, so the callback has to run inside CountDown itself.
    // The counter's object is still inactive from the first count.
    counter->CountDown(0, [&] { finished = true; });
    EXPECT_TRUE(finished);
}

TEST_F(OfferTest, ABoosterStartedAnywhereHidesItsPointsAndStartsTheButtonsCountdown) {
    auto speed = game_test::MakeRecord<SpeedBoosterZ>("booster_speed_t");
    speed->TimeUse = 5;
    auto other = game_test::MakeRecord<ShieldBoosterZ>("booster_shield_t");
    // Points built with the same record share one booster. A and B must therefore react to the
    // same event, while Shield, holding another record, must not.
    auto point = [&](const std::string& name, std::shared_ptr<BoosterZ> b) {
        return Interactable<GetBoosterPointQv>(name, {10, 0, 0}, [&](GetBoosterPointQv& p) {
            p.booster = b;
            p.main = engine::Ref<engine::GameObject>(&engine::GameObject::Create(name + " stand"));
        });
    };
    GetBoosterPointQv* a = point("A", speed);
    GetBoosterPointQv* b = point("B", speed);
    GetBoosterPointQv* shield = point("Shield", other);
    auto* button = Widget<BoosterButtonQv>("Button");
    // The button stays inactive until booster and countDown are both set, so whatever it does on
    // activation finds them in place.
    button->GetGameObject().SetActive(false);
    button->booster = speed;
    auto* count = Widget<CountDownGroupQv>("Count");
    count->timeText = engine::Ref<engine::Text>(Label());
    button->countDown = engine::Ref<CountDownGroupQv>(count);
    button->GetGameObject().SetActive(true);
    Frames(1);
    ASSERT_TRUE(a->IsOffering());

    BoosterManagerQv::OnUpdateBoosterState.Raise(speed.get(), true);  // say, from a pop-up
    EXPECT_FALSE(a->IsOffering());
    EXPECT_FALSE(b->IsOffering());
    EXPECT_TRUE(shield->IsOffering());
    EXPECT_TRUE(button->isUse);
    EXPECT_TRUE(count->IsCounting());
    // The "5" comes from the record's TimeUse, as the event itself carries only the booster and a
    // flag.
    EXPECT_EQ(count->timeText->text, "5");
    BoosterManagerQv::OnUpdateBoosterState.Raise(speed.get(), false);
    EXPECT_FALSE(button->isUse);
    EXPECT_FALSE(a->IsOffering()) << "a taken offer stays taken for the scene";
}

TEST_F(OfferTest, AnOwnedSkinsStandIsHiddenFromTheStartAndOwningOneHidesItsStand) {
    auto owned = game_test::MakeRecord<SkinDataZ>("skin_owned_t");
    // Ownership is set before any point exists, so the point cannot learn of it from an event and
    // has to check the record itself.
    owned->SetIsOwned(true);
    auto other = game_test::MakeRecord<SkinDataZ>("skin_other_t");
    auto point = [&](const std::string& name, std::shared_ptr<SkinDataZ> skin) {
        return Interactable<GetSkinPointQv>(name, {10, 0, 0}, [&](GetSkinPointQv& p) {
            p.shopData = skin;
            p.main = engine::Ref<engine::GameObject>(&engine::GameObject::Create(name + " stand"));
        });
    };
    GetSkinPointQv* ownedPoint = point("Owned", owned);
    GetSkinPointQv* otherPoint = point("Other", other);
    Frames(1);
    EXPECT_FALSE(ownedPoint->IsOffering());
    EXPECT_TRUE(otherPoint->IsOffering());
    // The event carries the skin's ID, not the record, and SetIsOwned is not called on this skin.
    // The event alone must hide the stand.
    LockedFeatureData::OnOwned.Raise(other->ID);
    EXPECT_FALSE(otherPoint->IsOffering());
}

}  // namespace
}  // namespace offers_test
