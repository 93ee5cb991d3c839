/*
 * Leads from the home screen into the game or to the quit question. Starting goes through the save
 * screen, and home closes once that one has closed. settled_ is true only between the end of
 * opening and the start of closing, and it gates the replay of the slide-in after an app-open ad.
 */
#include "game/app/HomeGUI.h"

#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/app/LoadSaveGameGUI.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIController.h"
#include "game/ui/QuitGameGUI.h"
#include "game/ui/anim/GUIAnim.h"

void HomeGUI::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("startGame", startGame);
}

void HomeGUI::SetUp() {
    BasePauseGUI::SetUp();
    startClick_ = KeloExtension::GUI::ButtonClick::Subscribe(startGame.Get(), [this] { OnStartGame(); });
    adClosed_ = API::Ads::AdManager::OnAppOpenClosed.Subscribe([this] { ReplaySlideIn(); });
}

void HomeGUI::OnOpened() {
    BasePauseGUI::OnOpened();
    settled_ = true;
}

void HomeGUI::Close() {
    // Cleared before the base call, so an ad that closes during the hiding finds the replay
    // already barred.
    settled_ = false;
    BasePauseGUI::Close();
}

void HomeGUI::ReplaySlideIn() {
    // While the show animation still runs it is being seen; while closing, nothing comes back.
    if (!settled_ || !GetGameObject().ActiveInHierarchy()) return;
    if (KeloExtension::Animation::GUIAnim* a = anim.Get())
        a->PlayAnim(KeloExtension::Animation::GraphicState::Visible, nullptr);
}

bool HomeGUI::OnBack() {
    KeloExtension::GUI::GUIController::Ins()->Open<KeloExtension::GUI::QuitGameGUI>();
    return true;
}

void HomeGUI::OnStartGame() {
    auto* save = KeloExtension::GUI::GUIController::Ins()->Open<LoadSaveGameGUI>();
    // The save screen may outlive this one, so its callback holds a Ref instead of `this`.
    engine::Ref<HomeGUI> self(this);
    auto closeHome = [self] {
        if (HomeGUI* me = self.Get()) me->Close();
    };
    if (save) {
        save->OnClose(closeHome);
    } else {
        closeHome();  // without the save screen the game still starts
    }
}
