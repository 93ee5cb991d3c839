#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Selectable;
}

// The home screen (a pausing pop-up): its start button opens the save screen, and closing the
// save screen closes this one (whose close callback begins loading).
class HomeGUI : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    // Back on the home screen asks before quitting (QuitGameGUI).
    bool OnBack() override;

    engine::Ref<engine::Selectable> startGame;

private:
    void OnStartGame();
    engine::Subscription startClick_;
};
