#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Selectable;
class Text;
}  // namespace engine

// The end of the game (the end gate of the last world): the total play time and a way to start
// over.
class CompleteGameGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    // Pauses and shows "Total Time: " + the saved play time as minutes and seconds.
    void Open() override;

    // The gameplay manager's RestartGame(), then closes.
    void Restart();

    engine::Ref<engine::Selectable> restartButton;
    engine::Ref<engine::Text> timeText;

private:
    engine::Subscription restartClick_;
};
