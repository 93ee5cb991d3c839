/*
 * Turns a click on one of two buttons into a saved view choice. SetUp() binds both buttons to
 * SelectView(), and Open() rearms the guard that lets one choice through per opening.
 */
#include "game/ui/screens/SelectViewGUIQv.h"

#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/data/DataManagerQv.h"
#include "game/util/GameAnalytics.h"

void SelectViewGUIQv::Fields(engine::FieldVisitor& v) {
    BaseGUI::Fields(v);
    v("tpsButton", tpsButton);
    v("fpsButton", fpsButton);
}

void SelectViewGUIQv::SetUp() {
    BaseGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    tpsClick_ = ButtonClick::Subscribe(tpsButton.Get(), [this] { SelectView(true); });
    fpsClick_ = ButtonClick::Subscribe(fpsButton.Get(), [this] { SelectView(false); });
}

void SelectViewGUIQv::Open() {
    chosen_ = false;
    BaseGUI::Open();
}

void SelectViewGUIQv::SelectView(bool value) {
    // A second click that arrives while the screen is closing must not overwrite the choice or log
    // it again.
    if (chosen_) return;
    chosen_ = true;
    // Saved before ViewParam() is read for the event below.
    DataManagerQv::SetIsTPS(value);
    DataManagerQv::SetIsSelectedView(true);
    GameAnalytics::LogEvent("first_select_view", {DataManagerQv::ViewParam()});
    Close();
}
