/*
 * Turns a click on either of two buttons into a stored view choice and the start of play. Both
 * handlers run the same SelectView and differ only in the flag.
 */
#include "game/app/StartGUIQv.h"

#include "engine/ui/Selectable.h"
#include "game/app/AppManagerQv.h"
#include "game/app/ButtonClick.h"
#include "game/data/DataManagerQv.h"
#include "game/util/GameAnalytics.h"

void StartGUIQv::Fields(engine::FieldVisitor& v) {
    BaseGUI::Fields(v);
    v("fpsButton", fpsButton);
    v("tpsButton", tpsButton);
}

void StartGUIQv::SetUp() {
    BaseGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    fpsClick_ = ButtonClick::Subscribe(fpsButton.Get(), [this] { SelectView(false); });
    tpsClick_ = ButtonClick::Subscribe(tpsButton.Get(), [this] { SelectView(true); });
}

void StartGUIQv::SelectView(bool isTPS) {
    // Through the progress values, so the player and the camera hear of the change.
    DataManagerQv::SetIsTPS(isTPS);
    DataManagerQv::SetIsSelectedView(true);
    // ViewParam is given no view here, so the choice has to be stored before this event is built.
    GameAnalytics::LogEvent("first_select_view", {DataManagerQv::ViewParam()});
    Close();
    if (auto* app = AppManagerQv::Ins()) app->FirstPlay();
}
