/*
 * Drives the house ads through the ad service and checks what the player would see and what the
 * caller is told. SetUp instantiates the ad object and lets its units load. Each test then asks
 * `ads` for an interstitial, a rewarded ad or a banner, reads the texts and buttons on the
 * resulting screen or strip, and presses them. A press is followed by Settle before its effects
 * are checked.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Text.h"
#include "game/services/HouseAdGUI.h"
#include "game/services/HouseAdsQv.h"
#include "game/ui/screens/ScreenTestSupport.h"

namespace {

// The shipped house-ad screen and banner strip over the offline provider's ads, as a run with no
// ad settings has them.
class HouseAdsTest : public screens_test::ScreenTest {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the flag is already in place when
    // ScreenTest::SetUp runs.
    HouseAdsTest() { houseAds = true; }
    void SetUp() override {
        ScreenTest::SetUp();
        ads->IsCheating = false;
        engine::GameObject* go = engine::Resources::Instantiate("GUI/HouseAds");
        ASSERT_NE(go, nullptr);
        house = go->GetComponent<HouseAdsQv>();
        Seconds(1.5);  // the SDK starts and the units load
    }
    HouseAdGUI* Gui() { return Screen<HouseAdGUI>(); }

    HouseAdsQv* house = nullptr;
};

TEST_F(HouseAdsTest, AnInterstitialCountsDownThenWaitsForItsCloseButton) {
    bool closed = false;
    ads->lastTimeShowFull = -100;  // the spacing has passed
    ads->ShowFull("next_tps", [&] { closed = true; });
    Settle();
    HouseAdGUI* gui = Gui();
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(IsOpen<HouseAdGUI>());
    EXPECT_EQ(Pauses(), 1);  // the game stands still under the ad
    EXPECT_EQ(gui->countdownText->text, "Close in 5");
    EXPECT_FALSE(Shown(gui->closeButton.Get()));
    // Runs 0.2 s past the five-second count, so the text has emptied and the button is showing.
    Seconds(5.2);
    EXPECT_EQ(gui->countdownText->text, "");
    EXPECT_TRUE(Shown(gui->closeButton.Get()));
    Seconds(3);  // the ad stays until the player closes it
    EXPECT_TRUE(IsOpen<HouseAdGUI>());
    EXPECT_FALSE(closed);
    Press(gui->closeButton.Get());
    Settle();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(IsOpen<HouseAdGUI>());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(HouseAdsTest, ARewardedAdCanBeLeftAtOnceButPaysOnlyAfterItsCountdown) {
    struct Case {
        double watch;  // [s] before the close button
        bool rewarded;
    };
    // Both cases share one ad service, so the second also shows that an ad left early doesn't
    // block the next.
    for (const Case& c : {Case{1.0, false}, Case{5.3, true}}) {
        SCOPED_TRACE(c.watch);
        // Counts calls as well as storing the result: `reward` starts false, so in the unrewarded
        // case only the count proves that the callback ran.
        int answers = 0;
        bool reward = false;
        ads->ShowRewardedVideo("revive_room_0_4", [&](bool earned) {
            ++answers;
            reward = earned;
        });
        Settle();
        HouseAdGUI* gui = Gui();
        ASSERT_NE(gui, nullptr);
        EXPECT_TRUE(Shown(gui->closeButton.Get()));
        EXPECT_EQ(gui->kindText->text, "REWARDED AD");
        EXPECT_EQ(gui->countdownText->text, "Reward in 5");
        Seconds(c.watch);
        // Compares two booleans, so the 1.0 s case also fails if the reward text appears too soon.
        EXPECT_EQ(gui->countdownText->text == "Reward earned", c.rewarded);
        Press(gui->closeButton.Get());
        Settle();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(reward, c.rewarded);
        EXPECT_FALSE(IsOpen<HouseAdGUI>());
        Seconds(1.5);  // the next one loads
    }
}

TEST_F(HouseAdsTest, TheBannerStripShowsWhileTheBannerIsWantedAndTakesClicks) {
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->banner.Get(), nullptr);
    EXPECT_FALSE(house->banner->ActiveSelf());
    ads->ShowBanner();
    Seconds(1.5);
    EXPECT_TRUE(house->banner->ActiveSelf());
    Press(house->bannerButton.Get());
    Settle();
    EXPECT_EQ(ads->numClickBanner, 1);
    ads->HideBanner();
    Settle();
    EXPECT_FALSE(house->banner->ActiveSelf());
}

}  // namespace
