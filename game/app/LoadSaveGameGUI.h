#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Selectable;
class Text;
}  // namespace engine

// The save screen (a pausing pop-up): shows the saved play time; its button closes it. On a fresh
// save (no play time, no checkpoint) it says it is a new game instead.
class LoadSaveGameGUI : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    // Fills the texts for the save as it is now.
    void Open() override;
    // Back returns to the home screen without starting: the close callback (the start) is
    // dropped, then the screen closes.
    bool OnBack() override;

    // "Time Played: MM:SS" (minutes not capped: 3725 s reads "62:05").
    static std::string TimePlayedText(int seconds);
    // Nothing played and no checkpoint reached yet.
    static bool IsNewGame();

    engine::Ref<engine::Selectable> openFileSave;
    engine::Ref<engine::Text> timePlayed;
    engine::Ref<engine::Text> titleText, buttonText;  // optional: the header and the button's label

private:
    engine::Subscription openClick_;
};
