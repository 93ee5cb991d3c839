#pragma once

#include "game/ui/BasePopupGUI.h"

namespace KeloExtension::GUI {

// A pop-up that holds one pause of KeloEManager from its Open until its Close begins (not until
// the hide animation ends). Opening it again while open holds no second pause; closing it when
// it holds none releases nothing.
class BasePauseGUI : public BasePopupGUI {
public:
    void Open() override;
    void Close() override;

    bool isPaused = false;  // this screen holds a pause
};

}  // namespace KeloExtension::GUI
