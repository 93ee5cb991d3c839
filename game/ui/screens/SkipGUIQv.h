#pragma once

#include "game/ui/screens/SaveGameGUIQv.h"

// The skip offer, opened from the play screen's skip button: a rewarded ad at "skip_level_" +
// the current room's ID moves the player on to the next room. The player is alive while it is
// offered, so refusing or letting it expire just returns to play.
class SkipGUIQv : public SaveGameGUIQv {
public:
    // The gameplay manager's NextRoom().
    void Accept() override;
    std::string AdsPlacement() const override;

    // Raised after an accepted skip has moved the player on.
    static inline engine::Event<> OnSkipped;

protected:
    void AfterDeny() override {}
};
