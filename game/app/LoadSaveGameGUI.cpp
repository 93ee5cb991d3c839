/*
 * Fills the save screen's texts from the played time and the checkpoint count each time it opens,
 * and closes it from its button or from back. Both ways end in the same Close; they differ in
 * whether CloseCallback is still set by then.
 */
#include "game/app/LoadSaveGameGUI.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/SaveExtension.h"
#include "game/data/DateTimeExtension.h"

void LoadSaveGameGUI::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("openFileSave", openFileSave);
    v("timePlayed", timePlayed);
    v("titleText", titleText);
    v("buttonText", buttonText);
}

void LoadSaveGameGUI::SetUp() {
    BasePauseGUI::SetUp();
    openClick_ = KeloExtension::GUI::ButtonClick::Subscribe(openFileSave.Get(), [this] { Close(); });
}

bool LoadSaveGameGUI::OnBack() {
    // Must come before Close, which could otherwise still find the callback set.
    CloseCallback = nullptr;
    Close();
    return true;
}

void LoadSaveGameGUI::Open() {
    const bool fresh = IsNewGame();
    if (engine::Text* text = timePlayed.Get())
        text->text = fresh ? "Your first run starts in room 1" : TimePlayedText(GameplayManagerQv::PlayTime());
    if (engine::Text* title = titleText.Get()) title->text = fresh ? "NEW GAME" : "SAVED GAME";
    if (engine::Text* label = buttonText.Get()) label->text = fresh ? "START" : "CONTINUE";
    BasePauseGUI::Open();
}

bool LoadSaveGameGUI::IsNewGame() {
    // Both must be zero: a checkpoint reached with 0 s on the clock still reads "SAVED GAME".
    return GameplayManagerQv::PlayTime() == 0 &&
           KeloExtension::SaveExtension::GetInt(CheckPointQv::CHECK_POINT_COUNT, 0) == 0;
}

std::string LoadSaveGameGUI::TimePlayedText(int seconds) {
    return "Time Played: " + KeloExtension::DateTimeExtension::GetMinuteFormat(seconds);
}
