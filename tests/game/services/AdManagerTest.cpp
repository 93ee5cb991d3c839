/*
 * Drives the ad manager against a scripted ad provider and a clock the tests step by hand. Each
 * test names the ad units it wants, starts a runtime, adds the manager and runs frames, then
 * compares the provider's load and show counts with what the callers were told. Load outcomes that
 * the first loads should meet are queued after the runtime starts but before the manager is added.
 * The fixture keeps the manager, event subscriptions and recorded answers, so a test that restarts
 * the runtime in a loop has to clear the recordings itself.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/SaveExtension.h"
#include "game/services/AdManager.h"
#include "game/services/AdSavedSettings.h"
#include "game/services/ServicesTestSupport.h"

namespace services_test {
namespace {

using API::Ads::AdManager;
using engine::AdFormat;
using Load = engine::ScriptedAdProvider::LoadOutcome;
using Show = engine::ScriptedAdProvider::ShowOutcome;

// One reply to a caller, with the frame it came in, so a test can check when it arrived as well as
// what it said.
struct Answer {
    bool value;
    int64_t frame;
};

class AdManagerTest : public ServicesFixture {
protected:
    // Starts a runtime whose settings name only the given ad units, adds the ad manager and
    // lets the SDK initialise and the first loads settle.
    AdManager* StartAds(std::vector<std::string> units, std::function<void(AdManager&)> configure = {}) {
        StartRuntimeWithUnits(std::move(units));
        // The configure callback goes to Add, not to the manager afterwards, so its settings are
        // in place before the frames below run.
        ads = Add<AdManager>(std::move(configure));
        Frames(10);
        return ads;
    }
    // A runtime whose settings name only the given ad units ("interstitial", "rewarded", ...).
    void StartRuntimeWithUnits(std::vector<std::string> units) {
        // The units are blanked first because one test may start several runtimes, and a unit
        // named for an earlier one must not carry over.
        for (const char* key :
             {"ads.unit.interstitial", "ads.unit.rewarded", "ads.unit.app_open", "ads.unit.banner"})
            engine::Settings::Set(key, "");
        // The unit id is derived from the name: "rewarded" is stored under ads.unit.rewarded as
        // "rewarded-unit", the id that tests use when they raise events or look up a banner.
        for (const std::string& unit : units) engine::Settings::Set("ads.unit." + unit, unit + "-unit");
        StartRuntime();
    }
    // Runs frames of `step` seconds until `seconds` of real time have passed.
    void RunSeconds(double seconds, double step = 0.25) {
        // Rounds up to whole frames, so 21 s at 0.25 s is 84 frames. The tiny subtraction keeps a
        // quotient that lands a hair above a whole number from adding a frame.
        int n = static_cast<int>(std::ceil(seconds / step - 1e-9));
        Frames(n, step);
    }
    // The frame at which each callback of `format` named `what` arrived.
    void Track(AdFormat format) {
        auto& e = Mediation().Events(format);
        subs.push_back(e.hidden.Subscribe(
            [this](const engine::AdInfo&) { frames["hidden"] = engine::Time::FrameCount(); }));
        subs.push_back(e.rewardReceived.Subscribe([this](const engine::AdInfo&, const engine::AdReward&) {
            frames["reward"] = engine::Time::FrameCount();
        }));
        subs.push_back(e.displayFailed.Subscribe([this](const engine::AdInfo&, const engine::AdError&) {
            frames["displayFailed"] = engine::Time::FrameCount();
        }));
    }
    // Appends instead of overwriting, so a caller answered twice shows up as a second entry.
    std::function<void(bool)> Recorder() {
        return [this](bool value) { answers.push_back({value, engine::Time::FrameCount()}); };
    }

    AdManager* ads = nullptr;
    std::vector<engine::Subscription> subs;
    // Keyed by callback name alone: a repeat overwrites the earlier frame, and tracking two
    // formats at once would mix them.
    std::map<std::string, int64_t> frames;
    std::vector<Answer> answers;
};

TEST_F(AdManagerTest, InterstitialsAreSpacedAndAnAdClosingRestartsTheSpacing) {
    StartAds({"interstitial", "rewarded"});
    int closed = 0;
    // Asks for an interstitial; true when one was put on screen. The callback must come exactly once.
    auto showsInter = [&](const std::string& placement) {
        // The show count is compared right after the request, before a frame runs, so the result
        // tells whether this very call put an ad up. The callback must come later, even when the
        // request is refused.
        int before = provider->ShowCalls();
        int calls = 0;
        ads->ShowFull(placement, [&] { ++calls; });
        bool shown = provider->ShowCalls() > before;
        EXPECT_EQ(calls, 0) << "never inside the request";
        RunUntil([&] { return calls > 0; }, 20);
        // Extra frames give a duplicate callback time to arrive before the count is checked.
        Frames(5);
        EXPECT_EQ(calls, 1) << placement;
        closed += shown;
        return shown;
    };

    EXPECT_FALSE(showsInter("too_early")) << "spacing counts from the start";
    RunSeconds(21);
    ASSERT_TRUE(ads->IsInterReady());
    EXPECT_TRUE(showsInter("next_tps"));
    RunSeconds(10);
    EXPECT_FALSE(showsInter("replay_tps")) << "10 s after the last one";
    // The refusal at 10 s must not restart the spacing: these 10.5 s are added to the earlier 10
    // s, and the next request goes through.
    RunSeconds(10.5);
    EXPECT_TRUE(showsInter("next_tps"));

    // A rewarded ad that ends restarts the spacing too.
    RunSeconds(21);
    ads->ShowRewardedVideo("revive_1", [](bool) {});
    Frames(10);
    RunSeconds(10);
    EXPECT_FALSE(showsInter("next_fps"));
    RunSeconds(11);
    // Without this reset the 10 s and 11 s since the rewarded ad would be enough, as about 20.5 s
    // suffices elsewhere in this test. The refusal that follows therefore comes from the reset.
    ads->ResetTimeShowFull();
    EXPECT_FALSE(showsInter("next_fps"));
    RunSeconds(20.5);
    EXPECT_TRUE(showsInter("next_fps"));
    // Seven requests were made and three were shown; refusals and the rewarded ad do not count.
    EXPECT_EQ(AdSavedSettings::NumInterShowed(), 3);
}

TEST_F(AdManagerTest, FailedInterstitialLoadsRetryWithADoublingDelay) {
    StartRuntimeWithUnits({"interstitial"});
    // Queued before the manager exists, so its first load already fails. Five failures use up the
    // delays of 2, 4, 8, 16 and 32 s, and the sixth load fills.
    for (int i = 0; i < 5; ++i) provider->QueueLoad(Load::NoFill);
    ads = Add<AdManager>();
    std::vector<float> loadTimes;
    int seen = 0;
    // The cap of 1400 frames at 0.05 s is 70 s, enough for the 62 s that the five delays add up
    // to. Only the interstitial unit is set, so a change in the load count is a load of that
    // format.
    for (int i = 0; i < 1400 && loadTimes.size() < 6; ++i) {
        Frames(1, 0.05);
        if (provider->LoadCalls() != seen) {
            seen = provider->LoadCalls();
            loadTimes.push_back(engine::Time::GameTime());
        }
    }
    ASSERT_EQ(loadTimes.size(), 6u);
    const float expected[] = {2, 4, 8, 16, 32};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], expected[i], 0.15f) << "retry " << i + 1;
    Frames(5);
    EXPECT_TRUE(ads->IsInterReady());
    // A successful load puts the retry counter back to zero, so a later failure starts again from
    // the shortest delay.
    EXPECT_EQ(ads->curRetryFull, 0);
}

TEST_F(AdManagerTest, RewardedCallersGetOneAnswerOneFrameAfterTheDecidingCallback) {
    struct Case {
        Show outcome;
        bool expected;
        const char* decidedBy;
    };
    const Case cases[] = {
        {Show::WatchToEnd, true, "reward"},
        {Show::ClickThenWatch, true, "reward"},
        {Show::CloseEarly, false, "hidden"},
        // The SDK puts a late reward back before the close, so the player keeps it.
        {Show::RewardAfterClose, true, "reward"},
        // A display failure answers false instead of leaving the caller waiting.
        {Show::FailToShow, false, "displayFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decidedBy + std::string(" ") + std::to_string(static_cast<int>(c.outcome)));
        // All five cases share one fixture, so answers and frames left from the previous case
        // would spoil the counts below.
        subs.clear();
        frames.clear();
        answers.clear();
        StartAds({"rewarded"});
        // Subscribed after StartAds because that call starts a new runtime for each case.
        Track(AdFormat::Rewarded);
        ASSERT_TRUE(ads->IsRewardedReady());
        provider->QueueShow(c.outcome);
        ads->ShowRewardedVideo("revive_1", Recorder());
        Frames(10);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].value, c.expected);
        // Checked before the lookup below, since indexing a map with a missing key would insert
        // frame 0 and hide the real cause.
        ASSERT_TRUE(frames.count(c.decidedBy));
        EXPECT_EQ(answers[0].frame, frames[c.decidedBy] + 1);
        EXPECT_FALSE(ads->triggerCompleteMethod);
        // Later callbacks of the same ad, such as the close after a reward, must not produce a
        // second answer.
        Frames(10);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(AdManagerTest, AHideReportedBeforeTheRewardInOneFrameAnswersFalseOnce) {
    StartAds({"rewarded"});
    ads->ShowRewardedVideo("revive_1", Recorder());
    engine::AdInfo info;
    info.adUnitId = "rewarded-unit";
    info.format = AdFormat::Rewarded;
    info.placement = "revive_1";
    auto& events = Mediation().Events(AdFormat::Rewarded);
    // Both events are raised by hand with no frame between them. The hide comes first and settles
    // the answer as false, and the reward behind it can neither change that nor add another
    // answer.
    events.hidden.Raise(info);
    events.rewardReceived.Raise(info, engine::AdReward{});
    Frames(10);  // the provider's own reports for the ad follow; the caller is answered already
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].value);
}

TEST_F(AdManagerTest, ASecondRequestNeverTakesTheFirstCallersAnswer) {
    StartAds({"interstitial", "rewarded"});
    RunSeconds(21);
    std::vector<std::string> interAnswers;
    ads->ShowFull("first", [&] { interAnswers.push_back("first"); });
    Frames(1);
    ads->ShowFull("second", [&] { interAnswers.push_back("second"); });
    Frames(10);
    EXPECT_EQ(provider->ShowCalls(), 1);
    // The second request finds the first ad still up, so it is answered without a show, while the
    // first caller waits for its own ad to close. That is why "second" comes first.
    EXPECT_EQ(interAnswers, (std::vector<std::string>{"second", "first"}));

    RunSeconds(21);
    std::vector<std::pair<std::string, bool>> rewardAnswers;
    ads->ShowRewardedVideo("first", [&](bool v) { rewardAnswers.push_back({"first", v}); });
    // No frame runs between the two requests, so the refusal cannot depend on the first ad having
    // been reported as displayed.
    ads->ShowRewardedVideo("second", [&](bool v) { rewardAnswers.push_back({"second", v}); });
    Frames(10);
    EXPECT_EQ(rewardAnswers, (std::vector<std::pair<std::string, bool>>{{"second", false}, {"first", true}}));
}

TEST_F(AdManagerTest, ARewardedRequestWithNothingLoadedLogsNoAdAndAnswersFalseAtOnce) {
    StartRuntimeWithUnits({"rewarded"});
    // One more failure than the four loads expected below, so none of them can fill by accident.
    for (int i = 0; i < 5; ++i) provider->QueueLoad(Load::NoFill);
    ads = Add<AdManager>();
    // With no remote wait the logger can empty its queue within the few frames this test runs; the
    // queue is checked before the sent events are read.
    auto* logger = Add<API::LogEvent::EventLogger>([](auto& l) { l.maxRemoteWaitSeconds = 0; });
    Frames(20);
    EXPECT_EQ(provider->LoadCalls(), 4) << "one load and three retries";
    ASSERT_FALSE(ads->IsRewardedReady());

    std::optional<bool> answer;
    ads->ShowRewardedVideo("get_skin_3", [&](bool v) { answer = v; });
    // Checked before a frame runs: with no ad loaded the answer comes inside the call, unlike an
    // interstitial's callback.
    EXPECT_EQ(answer, false);
    Frames(3);
    ASSERT_EQ(logger->QueuedCount(), 0u);
    auto sent = Sent();
    auto it = std::find_if(sent.begin(), sent.end(), [](auto& e) { return e.name == "show_rewarded_ads"; });
    ASSERT_NE(it, sent.end());
    EXPECT_EQ(it->Param("has_ads"), "False");
    EXPECT_EQ(it->Param("placement"), "get_skin_3");
}

TEST_F(AdManagerTest, TheBannerHidesAfterThreeClicksAndStaysHidden) {
    StartAds({"banner"});
    ads->ShowBanner();
    Frames(5);
    // Fetched once and read again after each click, so the checks in the loop see the banner's
    // current state. Clicks one and two leave it visible and the third hides it.
    const engine::BannerState* banner = Mediation().Banner("banner-unit");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->loaded);
    for (int click = 1; click <= 3; ++click) {
        EXPECT_TRUE(banner->visible) << "before click " << click;
        Mediation().ClickBanner("banner-unit");
        Frames(2);
    }
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(ads->numClickBanner, 3);
    EXPECT_TRUE(ads->IsAdsLeaveApp());

    // Capturing starts only now, so the message found below must come from this last ShowBanner
    // call.
    engine::LogCapture log;
    ads->ShowBanner();
    Frames(2);
    EXPECT_TRUE(log.Contains("Can't Request Banner"));
    EXPECT_FALSE(banner->visible);
}

TEST_F(AdManagerTest, ReturnAppOpenAdsWaitForBothGapsAndSkipTheReturnFromAnAd) {
    // Saved before the manager starts. With the start-up ad skipped, the show count begins at zero
    // and the later counts cover only the interstitial and return ads.
    KeloExtension::SaveExtension::SetString("Settings", R"({"SkipAOAInFirstTimeLogin": true})");
    StartAds({"interstitial", "app_open"});
    int returnAds = 0;
    subs.push_back(AdManager::OnCallShowAds.Subscribe([&](const std::string& f, const std::string& p, bool) {
        // The filter leaves out the interstitial and a start-up ad, which also go through this
        // event.
        if (f == "aoa" && p == "app_unpause") ++returnAds;
    }));
    EXPECT_EQ(provider->ShowCalls(), 0) << "the very first start shows no app-open ad";

    RunSeconds(21);
    ads->ShowFull("next_tps", [] {});
    Frames(10);
    ASSERT_EQ(provider->ShowCalls(), 1);
    ASSERT_TRUE(ads->IsAdsLeaveApp());

    // One trip out of the app and back, with ten frames for an ad to run and close.
    auto comeBack = [&] {
        runtime->SendApplicationFocus(false);
        runtime->SendApplicationFocus(true);
        Frames(10);
    };
    // Moves the wall clock far past its 5 s gap while only 5 s of real time go by, so the 15 s gap
    // alone blocks the next return.
    AdvanceWallSeconds(60);
    RunSeconds(5);
    comeBack();
    EXPECT_EQ(returnAds, 0) << "within 15 s of real time after the interstitial closed";
    // A return blocked by the time gap does not use up the flag; it still marks the interstitial
    // as the reason for leaving.
    EXPECT_TRUE(ads->IsAdsLeaveApp());

    // Now 5 + 11 = 16 s have passed, which clears the 15 s gap. This return spends the flag
    // instead of showing an ad, and the one after it shows.
    RunSeconds(11);
    comeBack();
    EXPECT_EQ(returnAds, 0) << "coming back from the ad itself";
    EXPECT_FALSE(ads->IsAdsLeaveApp());

    comeBack();
    EXPECT_EQ(returnAds, 1);
    EXPECT_EQ(provider->ShowCalls(), 2);
    // Exact equality works although ten frames ran after the return, because frames do not move
    // the test's wall clock.
    EXPECT_EQ(AdSavedSettings::LastTimeRefocusShow().Ticks(), engine::DateTime::Now().Ticks());

    AdvanceWallSeconds(2);
    comeBack();
    EXPECT_EQ(returnAds, 1) << "within 5 s of wall-clock time";
    // 2 + 5 = 7 s clears the wall-clock gap, but the app-open ad raised the flag again. This
    // return clears it and the next one shows an ad.
    AdvanceWallSeconds(5);
    comeBack();
    EXPECT_EQ(returnAds, 1) << "the app-open ad itself left the app";
    comeBack();
    EXPECT_EQ(returnAds, 2);
}

TEST_F(AdManagerTest, TheFirstStartSkipsTheAppOpenAdWhenAskedAndTheSecondShowsIt) {
    KeloExtension::SaveExtension::SetString("Settings", R"({"SkipAOAInFirstTimeLogin": true})");
    StartAds({"app_open"});
    Frames(10);
    EXPECT_EQ(provider->ShowCalls(), 0);
    EXPECT_TRUE(AdSavedSettings::IsSkippedAOA());
    EXPECT_FALSE(ads->IsAOAShowed());

    // The second start uses the same saved data, so the recorded skip is what tells it apart from
    // a first start.
    StartAds({"app_open"});
    Frames(10);
    EXPECT_EQ(provider->ShowCalls(), 1);
    EXPECT_TRUE(ads->IsAOAShowed());
}

TEST_F(AdManagerTest, AFirstAppOpenAdThatLoadsTooLateIsNeverShown) {
    KeloExtension::SaveExtension::SetString("Settings", R"({"MaxTimeLoadAOAInStart": 1})");
    StartRuntimeWithUnits({"app_open"});
    provider->QueueLoad(Load::NoFill);  // the retry 2 s later fills
    ads = Add<AdManager>();
    RunSeconds(0.9, 0.05);
    EXPECT_FALSE(ads->IsAOAShowed());
    RunSeconds(0.2, 0.05);
    // True here although no ad was displayed: the flag means the start-up attempt is settled. At
    // 0.9 s the 1 s limit was still running, at 1.1 s it has passed.
    EXPECT_TRUE(ads->IsAOAShowed()) << "the start-up wait is over";
    RunSeconds(3, 0.05);
    EXPECT_EQ(provider->LoadCalls(), 2);
    EXPECT_EQ(provider->ShowCalls(), 0);
}

TEST_F(AdManagerTest, WithoutAnAppOpenUnitTheStartUpWaitIsOverAtOnce) {
    StartRuntimeWithUnits({});
    ads = Add<AdManager>();
    EXPECT_TRUE(ads->IsAOAShowed()) << "nothing to wait for";
    RunSeconds(12);
    EXPECT_EQ(provider->LoadCalls(), 0);
    EXPECT_EQ(provider->ShowCalls(), 0);
}

TEST_F(AdManagerTest, FailedAppOpenLoadsBackOffInsteadOfRetryingEveryFrame) {
    StartRuntimeWithUnits({"app_open"});
    for (int i = 0; i < 20; ++i) provider->QueueLoad(Load::NetworkError);
    ads = Add<AdManager>();
    RunSeconds(10, 0.05);
    // The delays double here too: 0, then 2, then 2 + 4 = 6 s. A further 8 s would put the next
    // load at 14 s, outside the 10 s run.
    EXPECT_EQ(provider->LoadCalls(), 3) << "at 0, 2 and 6 s";
}

TEST_F(AdManagerTest, DevelopmentModeShowsNoAdsAndGrantsRewardsAtOnce) {
    StartAds({"interstitial", "rewarded", "app_open"}, [](AdManager& m) { m.IsCheating = true; });
    // Long enough to satisfy the interstitial spacing, so the missing show below is due to the
    // mode and not to the timing.
    RunSeconds(21);
    std::optional<bool> reward;
    ads->ShowRewardedVideo("revive_1", [&](bool v) { reward = v; });
    EXPECT_EQ(reward, true);
    int closed = 0;
    ads->ShowFull("next_tps", [&] { ++closed; });
    Frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(provider->ShowCalls(), 0);
    EXPECT_TRUE(ads->IsAOAShowed());
}

}  // namespace
}  // namespace services_test
