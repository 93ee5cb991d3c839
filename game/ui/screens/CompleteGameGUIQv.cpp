/*
 * Shows the play time on opening and turns the restart button into a new game followed by a close.
 */
#include "game/ui/screens/CompleteGameGUIQv.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DateTimeExtension.h"

void CompleteGameGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("restartButton", restartButton);
    v("timeText", timeText);
}

void CompleteGameGUIQv::SetUp() {
    BasePauseGUI::SetUp();
    restartClick_ = KeloExtension::GUI::ButtonClick::Subscribe(restartButton.Get(), [this] { Restart(); });
}

void CompleteGameGUIQv::Open() {
    BasePauseGUI::Open();
    // The time is read at opening, so the text does not move while the screen is up.
    if (engine::Text* text = timeText.Get()) {
        text->SetText("Total Time: " +
                      KeloExtension::DateTimeExtension::GetMinuteFormat(GameplayManagerQv::PlayTime()));
    }
}

void CompleteGameGUIQv::Restart() {
    // Once the screen has let go of its pause, another press must not restart the game again.
    if (!isPaused) return;
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->RestartGame();
    Close();
}
