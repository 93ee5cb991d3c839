/*
 * Turns one button press into a full game restart, once per opening.
 */
#include "game/ui/screens/RestartGameGUIQv.h"

#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/app/GameplayManagerQv.h"
#include "game/util/GameAnalytics.h"

void RestartGameGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("restartGameButton", restartGameButton);
}

void RestartGameGUIQv::SetUp() {
    BasePauseGUI::SetUp();
    restartClick_ =
        KeloExtension::GUI::ButtonClick::Subscribe(restartGameButton.Get(), [this] { RestartGame(); });
}

void RestartGameGUIQv::RestartGame() {
    if (!isPaused) return;  // closed already
    // Closing first ends the pause before the restart begins and makes the check above turn away a
    // second press.
    Close();
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->RestartGame();
    GameAnalytics::LogEvent("restart_game");
}
