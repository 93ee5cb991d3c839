/*
 * Turns focus loss and application pause into one request to open the settings, which hold the
 * game paused until closed. Regaining focus or resuming does nothing here.
 */
#include "game/ui/settings/BackgroundPauseQv.h"

#include "engine/core/GameObject.h"
#include "game/app/AppManagerQv.h"
#include "game/data/PlayerOptions.h"
#include "game/ui/BasePopupGUI.h"
#include "game/ui/GUIController.h"
#include "game/ui/settings/SettingGUIQv.h"

void BackgroundPauseQv::OnApplicationFocus(bool focused) {
    if (!focused) PauseForBackground();
}

void BackgroundPauseQv::OnApplicationPause(bool paused) {
    if (paused) PauseForBackground();
}

bool BackgroundPauseQv::PauseForBackground() {
    if (!PlayerOptions::PauseInBackground()) return false;
    AppManagerQv* app = AppManagerQv::Ins();
    KeloExtension::GUI::BaseGUI* play = app ? app->playGUI.Get() : nullptr;
    if (!play || !play->GetGameObject().ActiveInHierarchy()) return false;
    // One trip to the background can raise both callbacks; the settings opened by the first make
    // the second stop here.
    if (KeloExtension::GUI::BasePopupGUI::HasOpeningPopup()) return false;
    return KeloExtension::GUI::GUIController::Ins()->Open<SettingGUIQv>() != nullptr;
}
