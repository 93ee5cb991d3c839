#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/util/GameAnalytics.h"
#include "game/util/Singleton.h"

namespace engine {
struct AdInfo;
}

namespace API::LogEvent {

// The one way game code reports analytics events (directly, or through the GameAnalytics
// facade, which this logger connects itself to when created).
//
// Events wait until the remote configuration has been applied, then leave in the order they were
// logged, each on a frame after the one it was logged in (events queued before the apply leave
// together on the frame after it). If the remote values never apply, the queue is sent anyway
// after `maxRemoteWaitSeconds` of real time. Names go out through ToEventName; parameter names
// and values are sent as given. Also produces the daily login, the engagement marks, the ad
// funnel events from the ad manager's notifications and "ad_impression".
class EventLogger : public KeloExtension::Singleton<EventLogger> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // All of these return at once and send later.
    void LogEvent(std::string name);
    void LogEvent(std::string name, AnalyticsParam parameter);
    void LogEvent(std::string name, std::vector<AnalyticsParam> parameters);
    // LogEvent(name) when count == compareCount.
    void TryLog(std::string name, int count, int compareCount);
    // Runs `action` once the remote data has been applied (the same wait as every event).
    void RunWhenReady(std::function<void()> action);

    // Remote values applied (or the wait gave up).
    bool IsReady() const { return readyFrame >= 0; }
    size_t QueuedCount() const { return queue.size(); }

    bool showLog = true;
    float timeOpen = 0;  // real time [s] the session's engagement marks count from
    std::vector<int32_t> engagementTimes{3,  5,  8,  10, 15, 20, 25,  30,
                                         35, 40, 45, 50, 60, 90, 120, 150};  // minutes, not yet reported
    int interShowCount = 0;
    int rewardShowCount = 0;
    // Real time [s] after which queued events leave even though no remote values were applied.
    float maxRemoteWaitSeconds = 30;

    // Whether this is the first session of the day; when unset, the start hook's
    // GameStart::IsFirstSessionInDay is read.
    static inline std::function<bool()> firstSessionInDay;

    // Texts of the analytics "ad_impression" and the sign-up user property.
    static constexpr const char* AdPlatformName = "engine_mediation";
    static constexpr const char* SignUpMethod = "device";

protected:
    void SetUp() override;

private:
    struct Pending {
        int64_t frame = 0;
        std::optional<AnalyticsEvent> event;
        std::function<void()> action;
    };

    void Debug(std::string_view text) const;
    void CheckReady();
    void OnReady();
    void Flush(bool shutdown);
    void Send(const AnalyticsEvent& event) const;
    void CheckEngagement();
    void OnAdRevenue(const engine::AdInfo& info);

    std::deque<Pending> queue;
    std::vector<engine::Subscription> subscriptions;
    int64_t readyFrame = -1;
    float waitStart = 0;
    bool isSink = false;
};

}  // namespace API::LogEvent
