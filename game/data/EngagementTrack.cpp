/*
 * Sums the play time of one view and uses up the list of minute marks from the front, so the first
 * element is the next one due.
 */
#include "game/data/EngagementTrack.h"

#include "engine/core/Log.h"
#include "game/util/GameAnalytics.h"

EngagementTrack::EngagementTrack(std::string name, std::vector<int> marks)
    : name(std::move(name)), engagementTimes(std::move(marks)) {}

void EngagementTrack::IncreaseTime(float time) {
    if (engagementTimes.empty()) return;
    timePlay += time;
    // Copied because the erase below removes it before it is logged.
    const int mark = engagementTimes.front();
    if (timePlay <= static_cast<float>(mark) * 60.0f) return;
    engagementTimes.erase(engagementTimes.begin());
    engine::Log::Info(engine::Str("Track time ", name, ": ", mark));
    GameAnalytics::LogEvent("engagement_per_session_" + name,
                            {AnalyticsParam::Text("minute", std::to_string(mark))});
}
