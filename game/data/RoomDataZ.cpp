/*
 * Marks a room as reached by logging it and then unlocking it. Neither step checks for an earlier
 * visit, so each Reach() logs and raises OnUnlocked again.
 */
#include "game/data/RoomDataZ.h"

#include "engine/core/Fields.h"
#include "game/data/DataManagerQv.h"
#include "game/data/WorldDataZ.h"
#include "game/util/GameAnalytics.h"

void RoomDataZ::Fields(engine::FieldVisitor& v) {
    LockedFeatureData::Fields(v);
    v("ScenePosition", ScenePosition);
    v("SceneEulerAngles", SceneEulerAngles);
    v("ShowSpeedBooster", ShowSpeedBooster);
}

void RoomDataZ::Reach() {
    std::shared_ptr<WorldDataZ> world = WorldDataZ::Current();
    // Logged before Unlock(), so the event is built before any OnUnlocked listener runs.
    GameAnalytics::LogEvent("reach_room",
                            {AnalyticsParam::Text("room_id", ID),
                             AnalyticsParam::Text("Mode", world ? world->Description : std::string()),
                             DataManagerQv::ViewParam()});
    Unlock();
}
