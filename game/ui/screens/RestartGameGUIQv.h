#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Selectable;
}

// "Start the whole game over?": opened by the end gate, the restart trigger and the settings.
class RestartGameGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;

    // Closes, runs the gameplay manager's RestartGame(), logs "restart_game".
    void RestartGame();

    engine::Ref<engine::Selectable> restartGameButton;

private:
    engine::Subscription restartClick_;
};
