/*
 * Prepares the application at launch: log line, frame rate, screen kept awake, then the count of
 * login days.
 */
#include "game/app/GameStart.h"

#include "engine/platform/Application.h"
#include "game/data/DateTimeExtension.h"
#include "game/data/PlayerDatas.h"
#include "game/data/PlayerOptions.h"
#include "game/util/KeloLogger.h"

namespace KeloExtension {

void GameStart::OnGameStart() {
    KeloLogger::Log("KeloExtension init game", engine::Color(0, 1, 0, 1));
    // The refresh rate, or the battery saver's cap when the player chose it.
    PlayerOptions::ApplyFrameRate();
    engine::Application::SetKeepAwake(true);
    CheckFirstSessionInDay(engine::DateTime::Now());
}

bool GameStart::CheckFirstSessionInDay(const engine::DateTime& now) {
    engine::DateTime last = PlayerDatas::LastTimeLogin();
    // A stamp kept as UTC is turned local first, since `now` is local and the two calendar dates
    // are compared.
    if (last.Kind() == engine::DateTimeKind::Utc) last = last.ToLocalTime();
    IsFirstSessionInDay = DateTimeExtension::IsDayAfter(now, last);
    if (IsFirstSessionInDay) PlayerDatas::SetDayLogin(PlayerDatas::DayLogin() + 1);
    // Saved on every call, after the old stamp was read; a second start on the same day then adds
    // nothing.
    PlayerDatas::SetLastTimeLogin(now);
    return IsFirstSessionInDay;
}

}  // namespace KeloExtension
