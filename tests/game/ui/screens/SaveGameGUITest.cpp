/*
 * Plays the revive and skip offers by pressing their buttons and moving simulated time, then
 * checks what each outcome leaves behind: the screen that follows, the pauses still held and the
 * logged "revive" or "skip" events. Whether a rewarded request succeeds is set through
 * `ads->IsCheating`. Presses act at once, while a closing screen stays active until its hide
 * animation ends, so checks that a screen has gone come after Settle.
 */
#include "ScreenTestSupport.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/ui/screens/SkipGUIQv.h"

namespace {

using screens_test::ScreenTest;

class SaveGameGUITest : public ScreenTest {
protected:
    // Half a second of the countdown has already run when this returns, because Settle advances
    // time. The null check is an EXPECT since gtest's ASSERT macros need a function returning
    // void.
    ReviveGUIQv* OpenOffer() {
        ReviveGUIQv* offer = Open<ReviveGUIQv>();
        EXPECT_NE(offer, nullptr);
        Settle();
        return offer;
    }
};

TEST_F(SaveGameGUITest, CountdownRunsOnRealTimeAndTimesOutIntoTheReplayScreen) {
    ReviveGUIQv* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Pauses(), 1);  // game time is frozen from here on
    const float wait = offer->timeWait;
    // The 0.5 taken off is what Settle used in OpenOffer: with a timeWait of 10, 0.5 + 4.5 puts
    // the clock at 5 s, the midpoint.
    Seconds(wait / 2 - 0.5);
    EXPECT_NEAR(offer->Progress(), 0.5f, 0.05f);
    EXPECT_TRUE(offer->IsCountingDown());
    // Ends 0.1 s past the timeout; Settle then covers the hide animation.
    Seconds(wait / 2 + 0.1);
    Settle();
    EXPECT_FALSE(IsOpen<ReviveGUIQv>());
    EXPECT_TRUE(IsOpen<RipGUIQv>());
    EXPECT_EQ(Pauses(), 1);  // the replay screen's; the offer's was released
    EXPECT_EQ(Revives(), 0);
}

TEST_F(SaveGameGUITest, AcceptWithAGrantedAdRevivesOnceAndReleasesOnePause) {
    ReviveGUIQv* offer = OpenOffer();
    Press(offer->acceptButton.Get());
    EXPECT_FALSE(offer->IsCountingDown());
    Press(offer->acceptButton.Get());  // a second tap during the close changes nothing
    Settle();
    EXPECT_EQ(Revives(), 1);
    EXPECT_EQ(Count("revive"), 1);
    EXPECT_FALSE(IsOpen<ReviveGUIQv>());
    // A null Screen means the controller holds no replay screen at all, which is stricter than
    // IsOpen being false, as that also fits an inactive one.
    EXPECT_EQ(Screen<RipGUIQv>(), nullptr);
    EXPECT_EQ(Pauses(), 0);
    Seconds(offer->timeWait + 1);  // the stopped countdown never fires later
    EXPECT_EQ(Screen<RipGUIQv>(), nullptr);
}

TEST_F(SaveGameGUITest, AFailedAdLeavesTheOfferOpenAndFrozenUntilRefused) {
    ReviveGUIQv* offer = OpenOffer();
    ads->IsCheating = false;  // nothing loaded: the rewarded request fails
    Seconds(1);
    engine::Text* label = offer->acceptButton->GetGameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    // Copied before the press, because accepting swaps the label's text for the waiting one.
    const std::string authored = label->text;
    Press(offer->acceptButton.Get());
    Settle();
    EXPECT_EQ(label->text, authored);  // the ad failed: the button is back
    EXPECT_TRUE(offer->acceptButton->interactable);
    const float frozen = offer->Progress();
    // Longer than a whole countdown, so one that was still running would have timed out into the
    // replay screen.
    Seconds(offer->timeWait + 1);
    EXPECT_TRUE(IsOpen<ReviveGUIQv>());
    EXPECT_FLOAT_EQ(offer->Progress(), frozen);
    EXPECT_EQ(Revives(), 0);
    EXPECT_EQ(Screen<RipGUIQv>(), nullptr);

    Press(offer->noThanksButton.Get());
    Settle();
    EXPECT_FALSE(IsOpen<ReviveGUIQv>());
    EXPECT_TRUE(IsOpen<RipGUIQv>());
    EXPECT_EQ(Pauses(), 1);
}

// The offline provider's rewarded house ad, which takes its countdown to play.
class SaveGameGUIWithAdTest : public SaveGameGUITest {
protected:
    // Belongs in the constructor: gtest runs it before SetUp, which reads the flag when it writes
    // the ad unit settings.
    SaveGameGUIWithAdTest() { houseRewardedAd = true; }
};

TEST_F(SaveGameGUIWithAdTest, AcceptAnswersAtOnceWhileTheAdPlays) {
    ads->IsCheating = false;
    Seconds(1.5);  // loaded
    ReviveGUIQv* offer = OpenOffer();
    engine::Text* label = offer->acceptButton->GetGameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    const std::string authored = label->text;
    Press(offer->acceptButton.Get());
    EXPECT_EQ(label->text, offer->waitingLabel);  // the tap's own frame
    EXPECT_FALSE(offer->acceptButton->interactable);
    Press(offer->acceptButton.Get());  // taken already
    Seconds(offer->timeWait + 1);      // the house ad's countdown; it closes itself with no UI
    Settle();
    EXPECT_EQ(Revives(), 1);
    EXPECT_FALSE(IsOpen<ReviveGUIQv>());
    // The result is dropped and the earlier `offer` and `label` are checked, which relies on the
    // controller reopening the same instance.
    OpenOffer();  // the next offer starts with its own label
    EXPECT_EQ(label->text, authored);
    EXPECT_TRUE(offer->acceptButton->interactable);
}

TEST_F(SaveGameGUITest, RefusingOrClosingOpensTheReplayScreenAtOnce) {
    for (bool viaCloseButton : {false, true}) {
        SCOPED_TRACE(viaCloseButton ? "close button" : "no thanks");
        ReviveGUIQv* offer = OpenOffer();
        if (viaCloseButton) {
            ASSERT_FALSE(offer->closeButtons.empty());
            Press(offer->closeButtons.front().Get());
        } else {
            Press(offer->noThanksButton.Get());
        }
        EXPECT_FALSE(offer->IsCountingDown());
        EXPECT_TRUE(IsOpen<RipGUIQv>());
        // Must not add a second replay screen's pause: the count below stays at 1.
        Press(offer->noThanksButton.Get());  // late taps during the hide animation
        Settle();
        EXPECT_FALSE(IsOpen<ReviveGUIQv>());
        EXPECT_EQ(Pauses(), 1);
        EXPECT_EQ(Revives(), 0);
        // The second pass shares this fixture, so the replay screen has to be closed and its pause
        // released first.
        Screen<RipGUIQv>()->Close();
        Settle();
        EXPECT_EQ(Pauses(), 0);
    }
}

TEST_F(SaveGameGUITest, EachOpeningRunsItsOwnCountdown) {
    ReviveGUIQv* offer = OpenOffer();
    ads->IsCheating = false;
    Seconds(2);
    Press(offer->acceptButton.Get());  // fails: frozen
    Press(offer->noThanksButton.Get());
    Settle();
    Screen<RipGUIQv>()->Close();
    Settle();

    ads->IsCheating = true;
    offer = OpenOffer();
    EXPECT_TRUE(offer->IsCountingDown());
    // Progress is the share of time left, and 0.5 s has passed: 1 - 0.5 / timeWait exceeds 0.85
    // only if timeWait is above about 3.3 s. A countdown resumed from the frozen one would be
    // lower.
    EXPECT_GT(offer->Progress(), 0.85f);
    Press(offer->acceptButton.Get());
    Settle();
    EXPECT_EQ(Revives(), 1);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(SaveGameGUITest, SkipOfferMovesOnOrReturnsToPlay) {
    SkipGUIQv* skip = Open<SkipGUIQv>();
    ASSERT_NE(skip, nullptr);
    Settle();
    Press(skip->noThanksButton.Get());
    Settle();
    EXPECT_FALSE(IsOpen<SkipGUIQv>());
    EXPECT_EQ(Screen<RipGUIQv>(), nullptr);  // the player is alive: back to play
    EXPECT_EQ(Pauses(), 0);

    skip = Open<SkipGUIQv>();
    Settle();
    // rfind from position 0 can match only at the start, so this is a prefix test: "skip_level_4"
    // gives 0, any other beginning gives npos.
    EXPECT_EQ(skip->AdsPlacement().rfind("skip_level_", 0), 0u);
    Press(skip->acceptButton.Get());
    Settle();
    EXPECT_EQ(Count("skip"), 1);
    EXPECT_FALSE(IsOpen<SkipGUIQv>());
    EXPECT_EQ(Pauses(), 0);
}

}  // namespace
