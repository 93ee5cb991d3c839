/*
 * Wraps the pop-up's Open and Close with a pause and its release; isPaused lets only the first of
 * repeated calls reach KeloEManager.
 */
#include "game/ui/BasePauseGUI.h"

#include "game/util/KeloEManager.h"

namespace KeloExtension::GUI {

void BasePauseGUI::Open() {
    BasePopupGUI::Open();
    if (!isPaused) {
        isPaused = true;
        if (KeloEManager* m = KeloEManager::Ins()) m->Pause();
    }
}

void BasePauseGUI::Close() {
    BaseGUI::Close();
    if (isPaused) {
        isPaused = false;
        if (KeloEManager* m = KeloEManager::Ins()) m->UnPause();
    }
}

}  // namespace KeloExtension::GUI
