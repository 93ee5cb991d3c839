/*
 * Collects analytics events and deferred actions in one queue and releases them in order once the
 * remote values are in or the wait for them has run out. SetUp subscribes to the ad and
 * remote-config events and becomes the GameAnalytics sink; LogEvent and RunWhenReady only append.
 * Update then checks readiness, flushes and tests the engagement marks, in that order. Events
 * reach the analytics service in Send, where their names are normalised.
 */
#include "game/services/EventLogger.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/AdTypes.h"
#include "engine/services/Analytics.h"
#include "game/app/GameStart.h"
#include "game/data/PlayerDatas.h"
#include "game/services/AdManager.h"
#include "game/services/AdManagerConfig.h"
#include "game/services/AnalyticsNameExtension.h"
#include "game/services/RemoteConfigManager.h"
#include "game/util/KeloLogger.h"

namespace API::LogEvent {
namespace {

using API::Ads::AdManager;
using API::Ads::AdName;

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

engine::Analytics* Service() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().Get<engine::Analytics>() : nullptr;
}

}  // namespace

void EventLogger::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("showLog", showLog);
    v("engagementTimes", engagementTimes);
    v("maxRemoteWaitSeconds", maxRemoteWaitSeconds);
}

void EventLogger::Debug(std::string_view text) const {
    if (showLog)
        KeloExtension::KeloLogger::Log(KeloExtension::KeloLogger::EventLogger, text, engine::LogLevel::Debug);
}

void EventLogger::SetUp() {
    // Start of the wait that CheckReady measures against maxRemoteWaitSeconds, in real time.
    waitStart = engine::Time::RealTime();
    subscriptions.push_back(
        API::RemoteConfig::RemoteConfigManager::OnFetchComplete.Subscribe([this] { CheckReady(); }));

    subscriptions.push_back(
        AdManager::OnCallShowAds.Subscribe([this](const std::string& f, const std::string& p, bool ready) {
            Debug(engine::Str("Call show ", f, "_ads at: ", p, " (Has ads: ", TrueFalse(ready), ")"));
            LogEvent("show_" + f + "_ads", {AnalyticsParam::Text("has_ads", TrueFalse(ready)),
                                            AnalyticsParam::Text("placement", p)});
        }));
    subscriptions.push_back(
        AdManager::OnShowAdsSucess.Subscribe([this](const std::string& f, const std::string& p) {
            Debug(engine::Str("Show ", f, "_ads sucess at: ", p));
            LogEvent("show_" + f + "_ads_success", AnalyticsParam::Text("placement", p));
        }));
    subscriptions.push_back(
        AdManager::OnClickAds.Subscribe([this](const std::string& f, const std::string& p) {
            Debug(engine::Str("Click ", f, "_ads at: ", p));
            LogEvent("click_" + f + "_ads", AnalyticsParam::Text("placement", p));
        }));
    subscriptions.push_back(
        AdManager::OnAdsRevenuePaid.Subscribe([this](const engine::AdInfo& a) { OnAdRevenue(a); }));
    subscriptions.push_back(AdManager::OnInterShowed.Subscribe([this] {
        // The equality makes this fire on the third show only; the fourth and later ones pass
        // silently.
        if (++interShowCount == 3) LogEvent("impdau_inter_passed");
    }));
    subscriptions.push_back(AdManager::OnVideoShowed.Subscribe([this] {
        if (++rewardShowCount == 3) LogEvent("impdau_reward_passed");
    }));

    timeOpen = engine::Time::RealTime();

    // The sink is held outside this object, so it captures a checked reference instead of `this`;
    // events arriving after the logger is gone are dropped.
    engine::Ref<EventLogger> self(this);
    isSink = true;
    GameAnalytics::SetSink([self](const AnalyticsEvent& e) {
        if (self) self->LogEvent(e.name, e.params);
    });
}

void EventLogger::OnDestroy() {
    // Nothing logged is lost at shutdown: what still waits goes out now.
    Flush(true);
    // Only the current instance removes the sink; another instance being destroyed must not cut
    // off the live one.
    if (isSink && Ins() == this) GameAnalytics::SetSink(nullptr);
    subscriptions.clear();
    Singleton::OnDestroy();
}

void EventLogger::Start() {
    // A set `firstSessionInDay` function takes the place of the GameStart flag.
    bool first = firstSessionInDay ? firstSessionInDay() : KeloExtension::GameStart::IsFirstSessionInDay;
    if (first)
        LogEvent("player_login",
                 AnalyticsParam::Text("day_login", std::to_string(KeloExtension::PlayerDatas::DayLogin())));
}

void EventLogger::LogEvent(std::string name) {
    LogEvent(std::move(name), std::vector<AnalyticsParam>{});
}

void EventLogger::LogEvent(std::string name, AnalyticsParam parameter) {
    std::vector<AnalyticsParam> parameters;
    parameters.push_back(std::move(parameter));
    LogEvent(std::move(name), std::move(parameters));
}

void EventLogger::LogEvent(std::string name, std::vector<AnalyticsParam> parameters) {
    Pending p;
    // The frame stamp holds the event back until a later frame, even when the logger is already
    // ready.
    p.frame = engine::Time::FrameCount();
    p.event = AnalyticsEvent{std::move(name), std::move(parameters)};
    queue.push_back(std::move(p));
}

void EventLogger::TryLog(std::string name, int count, int compareCount) {
    // Needs an exact match: with compareCount 3, a count that jumps from 2 to 4 logs nothing.
    if (count == compareCount) LogEvent(std::move(name));
}

// Actions share the queue with events, so an action runs after the events logged before it have
// been sent.
void EventLogger::RunWhenReady(std::function<void()> action) {
    Pending p;
    p.frame = engine::Time::FrameCount();
    p.action = std::move(action);
    queue.push_back(std::move(p));
}

// Reached from both the fetch event and Update, so the time limit is still noticed when no fetch
// ever completes. The first test keeps OnReady from running again.
void EventLogger::CheckReady() {
    if (IsReady()) return;
    auto* remote = API::RemoteConfig::RemoteConfigManager::Ins();
    if (remote && remote->IsFetchedDatas()) {
        OnReady();
    } else if (engine::Time::RealTime() - waitStart >= maxRemoteWaitSeconds) {
        engine::Log::Warning(engine::Str("[EventLogger] no remote values after ", maxRemoteWaitSeconds,
                                         " s; sending analytics events without them"));
        OnReady();
    }
}

void EventLogger::OnReady() {
    // Recorded even without an analytics service, so queued actions still run and the queue still
    // drains.
    readyFrame = engine::Time::FrameCount();
    if (engine::Analytics* analytics = Service()) {
        analytics->SetCollectionEnabled(true);
        analytics->SetUserProperty(std::string(engine::Analytics::SignUpMethodProperty), SignUpMethod);
        analytics->SetSessionTimeout(30 * 60);
        analytics->LogLogin();
    }
}

void EventLogger::Update() {
    CheckReady();
    // The first flush waits for a frame after the one that became ready: ready in frame 100, an
    // event queued in frame 98 goes out in frame 101.
    if (IsReady() && engine::Time::FrameCount() > readyFrame) Flush(false);
    CheckEngagement();
}

// Entries are stamped in rising frame order, so looking at the front is enough. In normal running
// the loop stops at the first entry from the current frame, so an action that queues more work
// cannot keep it going. With `shutdown` set, both the frame test and the readiness wait are
// bypassed.
void EventLogger::Flush(bool shutdown) {
    const int64_t frame = engine::Time::FrameCount();
    while (!queue.empty() && (shutdown || queue.front().frame < frame)) {
        // Taken out of the queue before it is used, because an action may append to the queue
        // while it runs.
        Pending p = std::move(queue.front());
        queue.pop_front();
        if (p.event) {
            Send(*p.event);
        } else if (p.action && !shutdown) {
            p.action();  // at shutdown only the events go out; actions would meet a half-gone world
        }
    }
}

void EventLogger::Send(const AnalyticsEvent& event) const {
    Debug(engine::Str("LogEvent: ", event.name));
    engine::Analytics* analytics = Service();
    // With no service the event is dropped, since Flush has already removed it from the queue.
    if (!analytics) return;
    std::vector<engine::AnalyticsParameter> parameters;
    parameters.reserve(event.params.size());
    for (const AnalyticsParam& p : event.params) {
        // A parameter holds either text or a double; std::get would throw on any other type.
        if (auto* text = std::get_if<std::string>(&p.value)) {
            parameters.emplace_back(p.name, *text);
        } else {
            parameters.emplace_back(p.name, std::get<double>(p.value));
        }
    }
    // Names are normalised only here, so the debug line above shows the name as the caller gave
    // it.
    analytics->LogEvent(AnalyticsNameExtension::ToEventName(event.name), parameters);
}

void EventLogger::CheckEngagement() {
    if (engagementTimes.empty()) return;
    int32_t mark = engagementTimes.front();
    // Marks are minutes since SetUp: a mark of 3 fires once more than 180 s have passed. Only the
    // front is tested, so the list has to be in ascending order or a large mark delays the smaller
    // ones behind it.
    if (engine::Time::RealTime() - timeOpen > static_cast<float>(mark) * 60.0f) {
        // Removing the mark makes it fire once; if several are overdue, they go out one per
        // Update.
        engagementTimes.erase(engagementTimes.begin());
        LogEvent("engagement_each_session", AnalyticsParam::Text("minute", std::to_string(mark)));
    }
}

void EventLogger::OnAdRevenue(const engine::AdInfo& a) {
    // The country is read when the revenue arrives, not when the event is sent, and is empty
    // without an ad manager.
    AdManager* ads = AdManager::Ins();
    LogEvent("ad_impression",
             {
                 AnalyticsParam::Text("ad_platform", AdPlatformName),
                 AnalyticsParam::Text("ad_source", a.networkName),
                 AnalyticsParam::Text("ad_unit_name", a.adUnitId),
                 AnalyticsParam::Text("currency", "USD"),
                 AnalyticsParam::Number("value", a.revenue),
                 AnalyticsParam::Text("placement", a.placement),
                 AnalyticsParam::Text("country_code", ads ? ads->CountryCode() : std::string()),
                 AnalyticsParam::Text("ad_format", std::string(engine::AdFormatName(a.format))),
             });
}

}  // namespace API::LogEvent
