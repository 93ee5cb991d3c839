/*
 * Prepares the application before the first scene and works out whether this is the day's first
 * session.
 */
#include "game/app/GameStart.h"

#include <cmath>

#include "engine/platform/Application.h"
#include "game/data/DateTimeExtension.h"
#include "game/data/PlayerDatas.h"
#include "game/util/KeloLogger.h"

namespace KeloExtension {

void GameStart::OnGameStart() {
    KeloLogger::Log("KeloExtension init game", engine::Color(0, 1, 0, 1));
    // Rounding matters for fractional rates: 59.94 becomes 60, where a plain cast would give 59.
    engine::Application::SetTargetFrameRate(
        static_cast<int>(std::lround(engine::Application::RefreshRate())));
    engine::Application::SetKeepAwake(true);
    CheckFirstSessionInDay(engine::DateTime::Now());
}

bool GameStart::CheckFirstSessionInDay(const engine::DateTime& now) {
    engine::DateTime last = PlayerDatas::LastTimeLogin();
    // The current time is local, so a saved UTC time is converted before the dates are compared.
    if (last.Kind() == engine::DateTimeKind::Utc) last = last.ToLocalTime();
    IsFirstSessionInDay = DateTimeExtension::IsDayAfter(now, last);
    if (IsFirstSessionInDay) PlayerDatas::SetDayLogin(PlayerDatas::DayLogin() + 1);
    PlayerDatas::SetLastTimeLogin(now);
    return IsFirstSessionInDay;
}

}  // namespace KeloExtension
