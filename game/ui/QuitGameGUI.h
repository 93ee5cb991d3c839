#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePopupGUI.h"

namespace engine {
class Selectable;
}

namespace KeloExtension::GUI {

// "Leave the game?": opened by the back action on the home screen. Its quit button ends the
// program (progress is saved as it goes); its close buttons, and back again, keep playing.
class QuitGameGUI : public BasePopupGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Open() override;

    // Closes, then ends the program through QuitApplication.
    void QuitGame();

    engine::Ref<engine::Selectable> quitButton;

    // Ends the program: the running application's quit (on a phone the activity finishes with
    // it). Tests replace it.
    static std::function<void()> QuitApplication;

private:
    engine::Subscription quitClick_;
    bool answered_ = false;  // this opening's quit was pressed (a second tap while closing)
};

}  // namespace KeloExtension::GUI
