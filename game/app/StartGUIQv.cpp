/*
 * Records the player's choice between first-person and third-person view, then hands over to the
 * application manager. Both buttons lead to SelectView and differ only in the flag.
 */
#include "game/app/StartGUIQv.h"

#include "engine/ui/Selectable.h"
#include "game/app/AppManagerQv.h"
#include "game/app/ButtonClick.h"
#include "game/data/DataManagerQv.h"
#include "game/data/SaveExtension.h"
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
    // Both values are saved before FirstPlay, so whatever it starts can already read the chosen
    // view.
    KeloExtension::SaveExtension::SetBool(IS_TPS, isTPS);
    KeloExtension::SaveExtension::SetBool(IS_SELECTED_VIEW, true);
    GameAnalytics::LogEvent("first_select_view", {DataManagerQv::ViewParam()});
    Close();
    if (auto* app = AppManagerQv::Ins()) app->FirstPlay();
}
