/*
 * Runs the ad module inside a real Runtime and compares the text log of its callbacks with
 * expected sequences. The fixture subscribes to the events of four formats and turns each callback
 * into one log entry; tests then load, show and step frames until the log goes quiet. One group of
 * tests drives a scripted provider whose outcomes are queued in advance, the other the offline
 * provider, configured through Settings and timed by the runtime clock. Callbacks arrive only
 * while frames run, so a test has to step frames before it reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/services/AdMediation.h"
#include "engine/services/OfflineAdProvider.h"
#include "engine/services/ScriptedAdProvider.h"

namespace engine {
namespace {

using Load = ScriptedAdProvider::LoadOutcome;
using ShowOutcome = ScriptedAdProvider::ShowOutcome;

// A runtime whose ad SDK records every callback of every format as "callback:detail".
class AdFixture : public ::testing::Test {
protected:
    AdFixture() { RegisterEngineModules(rt_); }
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }

    // Installs `provider` (nullptr keeps the offline one) and initialises.
    void Start(std::unique_ptr<AdProvider> provider) {
        // The provider and the subscriptions go in before initialisation, so no later callback is
        // missed.
        Install(std::move(provider));
        Initialise();
    }
    // Kept apart from Initialise so that a test can call the module before it is initialised.
    void Install(std::unique_ptr<AdProvider> provider) {
        ads_ = rt_.Get<AdMediation>();
        if (provider) ads_->SetProvider(std::move(provider));
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner}) {
            AdFormatEvents& e = ads_->Events(f);
            // The detail differs by callback: the network name for a load, the error code name for
            // a failure, the format and amount for revenue, and the placement for the rest.
            subs_.push_back(e.loaded.Subscribe([this](const AdInfo& a) { Record("loaded", a.networkName); }));
            subs_.push_back(e.loadFailed.Subscribe([this](const std::string&, const AdError& err) {
                Record("loadFailed", std::string(AdErrorCodeName(err.code)));
            }));
            subs_.push_back(
                e.displayed.Subscribe([this](const AdInfo& a) { Record("displayed", a.placement); }));
            subs_.push_back(e.displayFailed.Subscribe([this](const AdInfo&, const AdError& err) {
                Record("displayFailed", std::string(AdErrorCodeName(err.code)));
            }));
            subs_.push_back(e.clicked.Subscribe([this](const AdInfo& a) { Record("clicked", a.placement); }));
            subs_.push_back(e.hidden.Subscribe([this](const AdInfo& a) { Record("hidden", a.placement); }));
            subs_.push_back(e.rewardReceived.Subscribe(
                [this](const AdInfo& a, const AdReward&) { Record("reward", a.placement); }));
            subs_.push_back(e.revenuePaid.Subscribe([this](const AdInfo& a) {
                // Five characters keep three decimals: 0.01 becomes "0.010000" and is cut to
                // "0.010".
                Record("revenue",
                       std::string(AdFormatName(a.format)) + " " + std::to_string(a.revenue).substr(0, 5));
            }));
        }
    }
    void Initialise() {
        bool initialised = false;
        ads_->Initialise([&](const AdSdkConfiguration& c) {
            initialised = true;
            country_ = c.countryCode;
        });
        EXPECT_FALSE(initialised) << "callbacks never run inside the call";
        // One frame has to be enough to deliver the callback, which writes to a local of this
        // method.
        rt_.Frames(1);
        EXPECT_TRUE(initialised);
    }
    void Record(const std::string& what, const std::string& detail) {
        calls_.push_back(what + ":" + detail);
        realTimes_.push_back(rt_.Clock().realTime);
    }
    // Frames until `n` more frames pass with no new callback.
    void Settle() {
        for (int quiet = 0; quiet < quietFrames_; ++quiet) {
            size_t before = calls_.size();
            rt_.Frames(1);
            // The loop's increment turns -1 into 0, so each new callback restarts the full count
            // of quiet frames.
            if (calls_.size() != before) quiet = -1;
        }
    }

    // Declared first and so destroyed last, after the subscriptions in subs_ that were made on its
    // ad module.
    Runtime rt_;
    AdMediation* ads_ = nullptr;
    std::vector<Subscription> subs_;
    std::vector<std::string> calls_;
    // Entry i is the clock time of calls_[i], which holds only until a test clears calls_ on its
    // own.
    std::vector<double> realTimes_;
    std::string country_;
    int quietFrames_ = 5;
};

using AdMediationTest = AdFixture;

TEST_F(AdMediationTest, ScriptedSequencesProduceCallbacksInTheDocumentedOrder) {
    // Each expected list starts with the load's callback and continues with those of the show.
    // Where the load does not fill, the show outcome plays no part and the list ends in NotReady.
    struct Case {
        const char* name;
        AdFormat format;
        Load load;
        ShowOutcome show;
        std::vector<std::string> expected;
    } cases[] = {
        {"rewarded watched",
         AdFormat::Rewarded,
         Load::Fill,
         ShowOutcome::WatchToEnd,
         {"loaded:Scripted", "displayed:p", "revenue:REWARDED 0.010", "reward:p", "hidden:p"}},
        {"rewarded closed early",
         AdFormat::Rewarded,
         Load::Fill,
         ShowOutcome::CloseEarly,
         {"loaded:Scripted", "displayed:p", "revenue:REWARDED 0.010", "hidden:p"}},
        {"rewarded, late reward put back before the close",
         AdFormat::Rewarded,
         Load::Fill,
         ShowOutcome::RewardAfterClose,
         {"loaded:Scripted", "displayed:p", "revenue:REWARDED 0.010", "reward:p", "hidden:p"}},
        {"rewarded clicked",
         AdFormat::Rewarded,
         Load::Fill,
         ShowOutcome::ClickThenWatch,
         {"loaded:Scripted", "displayed:p", "revenue:REWARDED 0.010", "clicked:p", "reward:p", "hidden:p"}},
        {"interstitial clicked",
         AdFormat::Interstitial,
         Load::Fill,
         ShowOutcome::ClickThenWatch,
         {"loaded:Scripted", "displayed:p", "revenue:INTER 0.010", "clicked:p", "hidden:p"}},
        {"interstitial fails to show",
         AdFormat::Interstitial,
         Load::Fill,
         ShowOutcome::FailToShow,
         {"loaded:Scripted", "displayFailed:DisplayFailed"}},
        {"app-open watched",
         AdFormat::AppOpen,
         Load::Fill,
         ShowOutcome::WatchToEnd,
         {"loaded:Scripted", "displayed:p", "revenue:APP_OPEN 0.010", "hidden:p"}},
        {"no fill, then show",
         AdFormat::Rewarded,
         Load::NoFill,
         ShowOutcome::WatchToEnd,
         {"loadFailed:NoFill", "displayFailed:NotReady"}},
        {"network error",
         AdFormat::Interstitial,
         Load::NetworkError,
         ShowOutcome::WatchToEnd,
         {"loadFailed:NetworkError", "displayFailed:NotReady"}},
    };
    auto scripted = std::make_unique<ScriptedAdProvider>();
    // Taken before the move empties the pointer; the provider object itself stays at the same
    // address.
    ScriptedAdProvider& provider = *scripted;
    Start(std::move(scripted));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        // Cases of one format share a unit, such as "unit-REWARDED", while different formats get
        // different units, because a unit cannot be loaded under a second format.
        const std::string unit = std::string("unit-") + AdFormatName(c.format).data();
        provider.QueueLoad(c.load);
        provider.QueueShow(c.show);
        ads_->Load(c.format, unit);
        Settle();
        EXPECT_EQ(ads_->IsReady(unit), c.load == Load::Fill);
        ads_->Show(c.format, unit, "p");
        // The single entry is the load's own result, whether loaded or loadFailed.
        EXPECT_EQ(calls_.size(), 1u) << "nothing arrives inside Show";
        Settle();
        EXPECT_EQ(calls_, c.expected);
        EXPECT_FALSE(ads_->IsReady(unit)) << "a shown ad must be loaded again";
    }
}

TEST_F(AdMediationTest, MisuseIsReportedThroughTheFailureCallbacks) {
    auto scripted = std::make_unique<ScriptedAdProvider>();
    ScriptedAdProvider& provider = *scripted;
    // Installed without initialising, so the next two calls must fail with NotInitialised.
    Install(std::move(scripted));
    ads_->Load(AdFormat::Rewarded, "r");
    ads_->Show(AdFormat::Rewarded, "r", "early");
    rt_.Frames(1);
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"loadFailed:NotInitialised", "displayFailed:NotInitialised"}));
    Initialise();
    calls_.clear();
    ads_->Load(AdFormat::Rewarded, "");
    ads_->Load(AdFormat::Rewarded, "r");
    ads_->Load(AdFormat::Interstitial, "r");  // the same unit under another format
    ads_->Load(AdFormat::Rewarded, "r");      // already loading: ignored
    Settle();
    // The first and third loads are refused with UnknownUnit, the second fills, and the repeated
    // fourth adds no callback.
    EXPECT_EQ(calls_, (std::vector<std::string>{"loadFailed:UnknownUnit", "loadFailed:UnknownUnit",
                                                "loaded:Scripted"}));
    // Only one load reached the provider: those refused before and after initialisation were
    // stopped by the module.
    EXPECT_EQ(provider.LoadCalls(), 1);

    calls_.clear();
    ads_->Load(AdFormat::Interstitial, "i");
    Settle();
    // One outcome is enough for two shows, since the second is refused while the first is pending.
    provider.QueueShow(ShowOutcome::WatchToEnd);
    ads_->Show(AdFormat::Rewarded, "r", "first");
    ads_->Show(AdFormat::Interstitial, "i", "second");  // one full-screen ad at a time
    Settle();
    // The refusal is logged before "displayed:first", although that show was requested first.
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"loaded:Scripted", "displayFailed:AlreadyShowing", "displayed:first",
                                        "revenue:REWARDED 0.010", "reward:first", "hidden:first"}));
    // A refused show does not use up the loaded ad.
    EXPECT_TRUE(ads_->IsReady("i"));
    EXPECT_EQ(country_, "US");
}

TEST_F(AdMediationTest, BannerPaysOneImpressionPerLoadAndReportsClicksOnlyWhileVisible) {
    Start(std::make_unique<ScriptedAdProvider>());
    calls_.clear();
    // Creating the banner also loads it; the test never calls Load.
    ads_->CreateBanner("b", BannerPosition::BottomCenter);
    ads_->SetBannerBackgroundColor("b", Color(0, 0, 0, 1));
    ads_->ClickBanner("b");  // not shown yet
    Settle();
    ads_->ShowBanner("b");
    ads_->HideBanner("b");
    ads_->ClickBanner("b");  // hidden
    ads_->ShowBanner("b");
    ads_->ClickBanner("b");
    Settle();
    // Two ShowBanner calls give one revenue entry, and of three clicks only the last, made while
    // visible, is logged.
    EXPECT_EQ(calls_, (std::vector<std::string>{"loaded:Scripted", "revenue:BANNER 0.010", "clicked:"}));
    const BannerState* banner = ads_->Banner("b");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible && banner->loaded);
    EXPECT_EQ(banner->background.a, 1.0f);
    EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
}

// Runs the offline provider with a 5 s countdown, a 0.5 s load delay and fixed revenue, so that
// times and amounts can be checked.
class OfflineAdProviderTest : public AdFixture {
protected:
    void SetUp() override {
        // The base clears Settings, so it has to run before the values below are set.
        AdFixture::SetUp();
        Settings::Set("ads.offline.countdown_seconds", "5");
        Settings::Set("ads.offline.load_latency_seconds", "0.5");
        Settings::Set("ads.offline.revenue", "0.004");
        // At 60 frames a second this is 1.5 s; the default 5 frames would end Settle long before
        // the 0.5 s load completes.
        quietFrames_ = 90;  // longer than the load latency
    }
    void LoadAndShow(AdFormat format) {
        ads_->Load(format, "u");
        Settle();
        // A failure here leaves only this helper, so callers check the screen pointer themselves.
        ASSERT_TRUE(ads_->IsReady("u"));
        // Read before Show, so intervals measured from it include the whole countdown.
        shownAt_ = rt_.Clock().realTime;
        ads_->Show(format, "u", "revive_3");
        rt_.Frames(1);
    }
    // Gives the time of the first matching entry, or -1 if the callback never came.
    double TimeOf(const std::string& call) const {
        for (size_t i = 0; i < calls_.size(); ++i) {
            if (calls_[i] == call) return realTimes_[i];
        }
        return -1;
    }
    double shownAt_ = 0;
};

TEST_F(OfflineAdProviderTest, RewardedGrantsOnlyAfterItsCountdownAndClosesItselfHeadless) {
    Start(nullptr);
    LoadAndShow(AdFormat::Rewarded);
    AdScreen* screen = ads_->ShowingScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Format(), AdFormat::Rewarded);
    EXPECT_EQ(screen->Placement(), "revive_3");
    rt_.Frames(240);  // 4 s: still counting down
    EXPECT_EQ(TimeOf("reward:revive_3"), -1);
    EXPECT_FALSE(screen->RewardEarned());
    // 5 s less 240 frames at 60 a second leaves 1 s; the tolerance of 0.05 s is three frames.
    EXPECT_NEAR(screen->SecondsLeft(), 1.0, 0.05);
    // About 60 frames of countdown remain, fewer than the 90 quiet ones Settle waits for, so it
    // does not stop before the reward.
    Settle();
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"loaded:Offline", "displayed:revive_3", "revenue:REWARDED 0.004",
                                        "reward:revive_3", "hidden:revive_3"}));
    EXPECT_GE(TimeOf("reward:revive_3") - shownAt_, 5.0 - 1e-6);
    EXPECT_EQ(ads_->ShowingScreen(), nullptr);
}

TEST_F(OfflineAdProviderTest, WithAPresenterTheScreenWaitsForItsCloseButton) {
    Start(nullptr);
    // With a presenter set, the screen no longer closes itself when the countdown ends.
    ads_->SetScreenPresenter(true);
    int opened = 0, closed = 0;
    // Declared after the counters they refer to, so the subscriptions are destroyed first.
    auto s1 = ads_->OnScreenOpened().Subscribe([&](AdScreen&) { ++opened; });
    auto s2 = ads_->OnScreenClosed().Subscribe([&] { ++closed; });

    // A rewarded ad may close at any time; early closing forfeits the reward.
    LoadAndShow(AdFormat::Rewarded);
    AdScreen* screen = ads_->ShowingScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->CanClose());
    // One second into the five, so the close below comes before the reward is earned.
    rt_.Frames(60);
    screen->Close();
    Settle();
    EXPECT_EQ(TimeOf("reward:revive_3"), -1);
    EXPECT_NE(TimeOf("hidden:revive_3"), -1);

    // An interstitial's close button works only after the countdown; clicks are reported.
    calls_.clear();
    ads_->Load(AdFormat::Interstitial, "i");
    Settle();
    ads_->Show(AdFormat::Interstitial, "i", "next_tps");
    rt_.Frames(2);
    screen = ads_->ShowingScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->CanClose());
    // Has no effect during the countdown: the same screen is still showing 400 frames, or about
    // 6.7 s, later.
    screen->Close();
    screen->Click();
    rt_.Frames(400);  // past the countdown, and nobody closes it
    ASSERT_EQ(ads_->ShowingScreen(), screen);
    EXPECT_TRUE(screen->CanClose());
    screen->Close();
    Settle();
    // One hidden entry for two Close calls, the one made after the countdown.
    EXPECT_EQ(calls_, (std::vector<std::string>{"loaded:Offline", "displayed:next_tps", "revenue:INTER 0.004",
                                                "clicked:next_tps", "hidden:next_tps"}));
    // One opening and one closing for each of the two ads shown.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 2);
}

TEST_F(OfflineAdProviderTest, FillRateZeroNeverFills) {
    // Set before Start so that the value is in place when the provider is initialised.
    Settings::Set("ads.offline.fill_rate", "0");
    Start(nullptr);
    ads_->Load(AdFormat::Interstitial, "i");
    Settle();
    EXPECT_EQ(calls_, (std::vector<std::string>{"loadFailed:NoFill"}));
    // The failure is the only entry, so index 0 is its time, read from the runtime clock and not
    // counted from the Load call.
    EXPECT_GE(realTimes_[0], 0.5) << "the configured latency";
}

}  // namespace
}  // namespace engine
