#include "game/app/HomeGUI.h"

#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/app/LoadSaveGameGUI.h"
#include "game/ui/GUIController.h"
#include "game/ui/QuitGameGUI.h"

void HomeGUI::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("startGame", startGame);
}

void HomeGUI::SetUp() {
    BasePauseGUI::SetUp();
    startClick_ = KeloExtension::GUI::ButtonClick::Subscribe(startGame.Get(), [this] { OnStartGame(); });
}

bool HomeGUI::OnBack() {
    KeloExtension::GUI::GUIController::Ins()->Open<KeloExtension::GUI::QuitGameGUI>();
    return true;
}

void HomeGUI::OnStartGame() {
    auto* save = KeloExtension::GUI::GUIController::Ins()->Open<LoadSaveGameGUI>();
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
