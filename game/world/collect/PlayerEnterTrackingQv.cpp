/*
 * Sends each player entry to the debug log and to analytics, both under eventName, so volumes
 * sharing a name cannot be told apart.
 */
#include "game/world/collect/PlayerEnterTrackingQv.h"

#include "engine/core/Log.h"
#include "game/util/GameAnalytics.h"

void PlayerEnterTrackingQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("eventName", eventName);
}

void PlayerEnterTrackingQv::OnPlayerEnter(PlayerQv& /*player*/) {
    engine::Log::Debug("player entered " + eventName);
    GameAnalytics::LogEvent("player_enter", {AnalyticsParam::Text("location", eventName)});
}
