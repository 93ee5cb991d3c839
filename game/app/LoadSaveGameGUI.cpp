#include "game/app/LoadSaveGameGUI.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DateTimeExtension.h"

void LoadSaveGameGUI::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("openFileSave", openFileSave);
    v("timePlayed", timePlayed);
}

void LoadSaveGameGUI::SetUp() {
    BasePauseGUI::SetUp();
    openClick_ = KeloExtension::GUI::ButtonClick::Subscribe(openFileSave.Get(), [this] { Close(); });
}

bool LoadSaveGameGUI::OnBack() {
    CloseCallback = nullptr;
    Close();
    return true;
}

void LoadSaveGameGUI::Start() {
    if (engine::Text* text = timePlayed.Get()) text->text = TimePlayedText(GameplayManagerQv::PlayTime());
}

std::string LoadSaveGameGUI::TimePlayedText(int seconds) {
    return "Time Played: " + KeloExtension::DateTimeExtension::GetMinuteFormat(seconds);
}
