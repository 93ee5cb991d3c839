/*
 * Drives the analytics logger through a real runtime, one frame at a time, and judges it by what
 * ends up in the uploader's outbox. A test adjusts settings first, since StartRuntime builds the
 * runtime from them, then adds components, logs or raises the static ad events, steps frames and
 * reads the stored events back. Logged events wait in a queue until the remote values apply or a
 * wait limit passes, and even afterwards they leave on a later frame, so the frame counts are part
 * of what is tested. Ad revenue sent to attribution and the printed analytics dump are checked the
 * same way.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/services/AnalyticsDump.h"
#include "engine/services/Attribution.h"
#include "game/app/GameStart.h"
#include "game/data/PlayerDatas.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsNameExtension.h"
#include "game/services/AttributionLogger.h"
#include "game/services/EventLogger.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/ServicesTestSupport.h"

namespace services_test {
namespace {

using API::Ads::AdManager;
using API::LogEvent::EventLogger;
using API::RemoteConfig::RemoteConfigManager;

class EventLoggerTest : public ServicesFixture {
protected:
    // Event names sent so far, without the service's own login event.
    std::vector<std::string> GameEvents() {
        std::vector<std::string> names;
        for (auto& n : SentNames()) {
            if (n != "login") names.push_back(n);
        }
        return names;
    }
    // The limit is set before the logger's Awake, because Add configures the component while its
    // object is still inactive. Passing 0 lets tests without a RemoteConfigManager get their
    // events out after a few frames.
    EventLogger* AddLogger(float maxWait = 30) {
        return Add<EventLogger>([maxWait](EventLogger& l) { l.maxRemoteWaitSeconds = maxWait; });
    }
};

TEST_F(EventLoggerTest, QueuedEventsLeaveInOrderOnTheFrameAfterTheRemoteValuesApply) {
    StartRuntime();
    GameAnalytics::LogEvent("early_facade");  // before the logger exists
    auto* manager = Add<RemoteConfigManager>();
    EventLogger* logger = AddLogger();
    logger->LogEvent("first", AnalyticsParam::Text("room_id", "r1"));
    GameAnalytics::LogEvent("Second Event");
    std::vector<int64_t> actionFrames;
    logger->RunWhenReady([&] { actionFrames.push_back(engine::Time::FrameCount()); });

    // RunUntil tests its condition before stepping, so it stops right after the frame in which the
    // values applied, and the frame count read next is that frame's number.
    ASSERT_TRUE(RunUntil([&] { return manager->IsFetchedDatas(); }));
    const int64_t applyFrame = engine::Time::FrameCount();
    EXPECT_TRUE(GameEvents().empty()) << "nothing leaves in the frame of the apply";
    EXPECT_EQ(SentNames(), std::vector<std::string>{"login"});

    Frames(1);
    // The order is that of the calls, with the event logged before the logger existed in front.
    // "Second Event" also shows that names are normalised on the way.
    EXPECT_EQ(GameEvents(), (std::vector<std::string>{"early_facade", "first", "second_event"}));
    EXPECT_EQ(actionFrames, std::vector<int64_t>{applyFrame + 1});

    // Being ready does not make logging immediate: the count stays at 3 until one more frame has
    // run.
    GameAnalytics::LogEvent("later");
    EXPECT_EQ(GameEvents().size(), 3u);
    Frames(1);
    EXPECT_EQ(GameEvents().back(), "later");
}

TEST_F(EventLoggerTest, EventsStillLeaveAfterABoundedWaitWhenRemoteValuesNeverApply) {
    StartRuntime();
    // No RemoteConfigManager is added, so nothing ever applies remote values and only the 2 second
    // limit can release the queue.
    EventLogger* logger = AddLogger(2);
    logger->LogEvent("reach_room");
    // 6 frames of 0.25 s make 1.5 s, still under the limit; the 4 frames further down bring it to
    // 2.5 s.
    Frames(6, 0.25);
    EXPECT_TRUE(GameEvents().empty());
    EXPECT_FALSE(logger->IsReady());
    Frames(4, 0.25);
    EXPECT_EQ(GameEvents(), std::vector<std::string>{"reach_room"});
}

TEST(AnalyticsNameExtensionTest, RunsOfOtherCharactersBecomeOneUnderscoreAndLettersLowerCase) {
    // A run collapses wherever it stands: the three characters " - " give one underscore, and runs
    // at either end are kept as underscores, not trimmed. The first letter of "Über" is two bytes
    // in UTF-8, and both fall into a single underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"Check_End_Gate", "check_end_gate"},
        {"player_die", "player_die"},
        {"show select - skin", "show_select_skin"},
        {"a--b  c", "a_b_c"},
        {"-lead and trail!", "_lead_and_trail_"},
        {"Über Room 2", "_ber_room_2"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(AnalyticsNameExtension::ToEventName(in), out) << in;
}

TEST_F(EventLoggerTest, ParametersKeepTheirOrderAndOnlyRevenueIsANumber) {
    engine::Settings::Set("ads.country_code", "VN");
    StartRuntime();
    KeloExtension::PlayerDatas::SetDayLogin(4);
    // This hook is static and would outlive the test; the fixture's TearDown sets it back to null.
    EventLogger::firstSessionInDay = [] { return true; };
    Add<AdManager>();
    AddLogger(0);
    // These frames let the logger become ready before the ad events below are raised.
    Frames(3);

    engine::AdInfo info;
    info.adUnitId = "reward-unit";
    info.format = engine::AdFormat::Rewarded;
    info.networkName = "Scripted";
    info.placement = "revive_r1";
    info.revenue = 0.0125;
    AdManager::OnAdsRevenuePaid.Raise(info);
    AdManager::OnCallShowAds.Raise("interstitial", "next_tps", true);
    AdManager::OnShowAdsSucess.Raise("aoa", "first_open");
    AdManager::OnClickAds.Raise("rewarded", "get_jetpack_button");
    Frames(2);

    std::map<std::string, SentEvent> byName;
    // emplace keeps the first event of each name, so a later duplicate would not replace the one
    // compared here.
    for (auto& e : Sent()) byName.emplace(e.name, e);
    ASSERT_TRUE(byName.count("player_login"));
    EXPECT_EQ(byName["player_login"].params, nlohmann::json::parse(R"([{"name":"day_login","value":"4"}])"));

    ASSERT_TRUE(byName.count("ad_impression"));
    // JSON arrays compare element by element, so this fixes the order of the parameters as well as
    // their values. The revenue 0.0125 is a bare number, while the other values are strings.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name":"ad_platform","value":"engine_mediation"}, {"name":"ad_source","value":"Scripted"},
        {"name":"ad_unit_name","value":"reward-unit"}, {"name":"currency","value":"USD"},
        {"name":"value","value":0.0125}, {"name":"placement","value":"revive_r1"},
        {"name":"country_code","value":"VN"}, {"name":"ad_format","value":"REWARDED"}])");
    EXPECT_EQ(byName["ad_impression"].params, expected);

    // The boolean passed to OnCallShowAds arrives as the text "True" with a capital letter, and
    // the ad kind becomes part of the event name.
    EXPECT_EQ(byName["show_interstitial_ads"].params,
              nlohmann::json::parse(
                  R"([{"name":"has_ads","value":"True"},{"name":"placement","value":"next_tps"}])"));
    EXPECT_EQ(byName["show_aoa_ads_success"].Param("placement"), "first_open");
    EXPECT_EQ(byName["click_rewarded_ads"].Param("placement"), "get_jetpack_button");
}

TEST_F(EventLoggerTest, OnlyTheThirdDisplayOfARunFiresTheImpdauEvent) {
    struct Case {
        engine::Event<>* shown;
        const char* event;
    };
    const Case cases[] = {{&AdManager::OnInterShowed, "impdau_inter_passed"},
                          {&AdManager::OnVideoShowed, "impdau_reward_passed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Each case gets a new runtime, so the count of displays starts again and the outbox holds
        // no impdau event from the case before.
        StartRuntime();
        AddLogger(0);
        Frames(2);
        for (int display = 1; display <= 6; ++display) {
            c.shown->Raise();
            Frames(1);
            // Displays 1 and 2 give 0 events, display 3 gives 1, and displays 4 to 6 must leave it
            // at 1.
            EXPECT_EQ(SentNames("impdau").size(), display >= 3 ? 1u : 0u) << "after display " << display;
        }
        EXPECT_EQ(SentNames("impdau"), std::vector<std::string>{c.event});
    }
}

TEST_F(EventLoggerTest, EngagementMarksAreReportedOncePerMarkAndOnePerFrame) {
    StartRuntime();
    EventLogger* logger = AddLogger(0);
    auto marks = [&] {
        std::vector<std::string> minutes;
        for (auto& e : Sent()) {
            if (e.name == "engagement_each_session") minutes.push_back(e.Param("minute"));
        }
        return minutes;
    };
    // 716 frames of 0.25 s are 179 s, one second short of the 3 minute mark. The next 10 frames
    // add 2.5 s and cross it.
    Frames(4 * 179, 0.25);
    EXPECT_TRUE(marks().empty());
    Frames(4 * 2 + 2, 0.25);
    EXPECT_EQ(marks(), std::vector<std::string>{"3"});
    Frames(40, 0.25);
    EXPECT_EQ(marks(), std::vector<std::string>{"3"});

    // Back after a long absence: the marks passed meanwhile come one per frame.
    logger->timeOpen -= 12 * 60;
    // Moving timeOpen back by 720 s puts the session at about 911 s, a little over 15 minutes, so
    // the marks 5, 8, 10 and 15 are all due at once. Two frames may still bring only one of them
    // into the outbox.
    Frames(2);
    EXPECT_EQ(marks().size(), 2u);
    Frames(1);
    EXPECT_EQ(marks().size(), 3u);
    Frames(5);
    EXPECT_EQ(marks(), (std::vector<std::string>{"3", "5", "8", "10", "15"}));
}

}  // namespace
}  // namespace services_test

namespace services_test {
namespace {

// A short run with the services on a data folder: the analytics dump shows what the logger sent.
TEST_F(EventLoggerTest, AnalyticsDumpAfterAShortRunShowsTheDailyLoginAndEngagement) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder;
    // whatever an earlier run left under the same name is removed first.
    fs::path dir = fs::temp_directory_path() / ("svc-dump-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Settings::Set("data_dir", dir.string());
    KeloExtension::PlayerDatas::SetDayLogin(1);
    KeloExtension::GameStart::IsFirstSessionInDay = true;  // what the start hook found
    StartRuntime();
    Add<AdManager>();
    Add<RemoteConfigManager>();
    Add<EventLogger>();
    RunUntil([] { return RemoteConfigManager::Ins()->IsFetchedDatas(); });
    // 181 s of game time, just past the 3 minute engagement mark.
    Frames(4 * 181, 0.25);
    // The runtime is destroyed before the dump, so the command has only the data folder to read
    // from.
    runtime.reset();
    // The fixture does not reset this static flag, so the test does it before a later one can see
    // it.
    KeloExtension::GameStart::IsFirstSessionInDay = false;

    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::AnalyticsDumpCommand(dir.string()), 0);
    nlohmann::json dump = nlohmann::json::parse(testing::internal::GetCapturedStdout());
    // The folder goes before the assertions, because a failed ASSERT returns at once and would
    // leave it behind.
    fs::remove_all(dir);
    std::map<std::string, nlohmann::json> byName;
    // An event may be listed as pending or as delivered, and the test accepts either.
    for (const char* list : {"pending", "delivered"}) {
        for (auto& e : dump[list]) byName.emplace(e["name"].get<std::string>(), e);
    }
    ASSERT_TRUE(byName.count("player_login"));
    EXPECT_EQ(byName["player_login"]["params"],
              nlohmann::json::parse(R"([{"name":"day_login","value":"1"}])"));
    ASSERT_TRUE(byName.count("engagement_each_session"));
    EXPECT_EQ(byName["engagement_each_session"]["params"][0]["value"], "3");
    EXPECT_TRUE(byName.count("login"));
}

}  // namespace
}  // namespace services_test

namespace services_test {
namespace {

TEST_F(EventLoggerTest, AdRevenueReachesAttributionOnceTheAdsAreInitialised) {
    engine::Settings::Set("attribution.app_token", "token-for-tests");
    engine::Settings::Set("ads.unit.app_open", "");
    StartRuntime();
    auto* ads = Add<AdManager>();
    Add<API::LogEvent::AttributionLogger>();
    Frames(10);
    EXPECT_TRUE(runtime->Get<engine::Attribution>()->IsInitialised());

    // 84 frames of 0.25 s give 21 s. The default TimeBetweenShowFull is 20, so the interstitial is
    // asked for after that much time has passed.
    Frames(4 * 21, 0.25);
    ads->ShowFull("next_tps", [] {});
    Frames(10);
    std::vector<nlohmann::json> revenue;
    // The outbox is read directly because Sent would keep just the "params" part, while the
    // revenue fields sit at the top level of the body.
    for (const auto& e : runtime->Get<engine::EventUploader>()->Outbox().All()) {
        if (e.stream == "attribution") revenue.push_back(nlohmann::json::parse(e.body));
    }
    // A fatal check, since the lines below index the first element.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["network"], "Scripted");
    EXPECT_EQ(revenue[0]["mediation"], "scripted");
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_DOUBLE_EQ(revenue[0]["value"].get<double>(), 0.01);
    EXPECT_EQ(revenue[0]["extra"], nlohmann::json::parse(R"({"country": "US", "ad_unit": "inter-unit",
                                                             "ad_type": "INTER", "placement": "next_tps"})"));
}

}  // namespace
}  // namespace services_test
