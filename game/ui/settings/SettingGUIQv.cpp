/*
 * Runs the pausing settings pop-up and its exits to the controls, the restart question and home.
 * Open and Close pair one Pause with one UnPause through holdsPause_. Going home either loads the
 * home world or, without one, swaps the play screen for the home screen in place.
 */
#include "game/ui/settings/SettingGUIQv.h"

#include "engine/ui/Selectable.h"
#include "game/app/AppManagerQv.h"
#include "game/app/ButtonClick.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/HomeGUI.h"
#include "game/app/WorldLoaderQv.h"
#include "game/data/WorldDataZ.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/FlashGUIQv.h"
#include "game/ui/screens/RestartGameGUIQv.h"
#include "game/ui/settings/SettingCameraGUI.h"
#include "game/util/KeloEManager.h"

using KeloExtension::GUI::GUIController;

void SettingGUIQv::Fields(engine::FieldVisitor& v) {
    BasePopupGUI::Fields(v);
    v("settingCamera", settingCamera);
    v("homeBtn", homeBtn);
    v("restartBtn", restartBtn);
    v("homeData", homeData);
}

void SettingGUIQv::SetUp() {
    BasePopupGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    cameraClick_ = ButtonClick::Subscribe(settingCamera.Get(), [this] { OpenCameraSettings(); });
    homeClick_ = ButtonClick::Subscribe(homeBtn.Get(), [this] { GoHome(); });
    restartClick_ = ButtonClick::Subscribe(restartBtn.Get(), [this] { RestartGame(); });
}

void SettingGUIQv::Open() {
    BasePopupGUI::Open();
    // Opening again while already open must not take a second pause, since Close gives back only
    // one.
    if (holdsPause_) return;
    holdsPause_ = true;
    KeloExtension::KeloEManager::Ins()->Pause();
}

void SettingGUIQv::Close() {
    BasePopupGUI::Close();
    if (!holdsPause_) return;
    holdsPause_ = false;
    KeloExtension::KeloEManager::Ins()->UnPause();
}

void SettingGUIQv::OpenCameraSettings() {
    // The controls pop-up opens before this one gives up its pause; RestartGame uses the opposite
    // order.
    GUIController::Ins()->Open<SettingCameraGUI>();
    Close();
}

void SettingGUIQv::RestartGame() {
    Close();
    GUIController::Ins()->Open<RestartGameGUIQv>();
}

void SettingGUIQv::GoHome() {
    // The fade may run the callback after this pop-up is gone, so it holds a Ref and checks it
    // first.
    engine::Ref<SettingGUIQv> self(this);
    auto covered = [self] {
        SettingGUIQv* me = self.Get();
        if (!me) return;
        me->Close();
        WorldLoaderQv* loader = WorldLoaderQv::Ins();
        // Both the home world data and a loader are needed; if either is absent, the home screen
        // opens over the current world.
        if (me->homeData && loader) {
            loader->LoadWorld(me->homeData, nullptr);
        } else {
            me->ShowHomeScreen();
        }
    };
    if (FlashGUIQv* flash = GUIController::Ins()->GetGUI<FlashGUIQv>()) {
        flash->Fade(std::move(covered));
    } else {
        covered();
    }
}

void SettingGUIQv::ShowHomeScreen() {
    AppManagerQv* app = AppManagerQv::Ins();
    if (app) {
        if (KeloExtension::GUI::BaseGUI* play = app->playGUI.Get()) play->Close();
    }
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->SetPlayerActivated(false);
    HomeGUI* home = GUIController::Ins()->Open<HomeGUI>();
    // Captures nothing and looks the managers up when run, because the home screen may close much
    // later. The player is sent to the last room before play starts.
    auto backToPlay = [] {
        if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->GoToLastRoom();
        if (AppManagerQv* a = AppManagerQv::Ins()) a->StartPlay();
    };
    if (home) {
        home->OnClose(backToPlay);
    } else {
        // The play screen is closed and the player deactivated by now, so without a home screen
        // play has to resume at once.
        backToPlay();
    }
}
