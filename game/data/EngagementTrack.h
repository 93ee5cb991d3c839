#pragma once

#include <string>
#include <vector>

// Minutes played in one view mode during this run, reported once at each minute mark. The
// time is not saved: every run starts at 0 with all marks.
class EngagementTrack {
public:
    EngagementTrack() = default;
    EngagementTrack(std::string name, std::vector<int> marks);

    // Adds `time` [s] and reports the first remaining mark once the total is strictly above it
    // (log line and the analytics event "engagement_per_session_" + name, "minute" = the mark).
    // At most one mark per call; nothing at all once every mark is reported.
    void IncreaseTime(float time);

    std::string name;                  // "tps" or "fps"
    std::vector<int> engagementTimes;  // [min] marks not yet reported, ascending
    float timePlay = 0;                // [s]
};
