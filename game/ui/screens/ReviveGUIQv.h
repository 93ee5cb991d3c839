#pragma once

#include "game/ui/screens/SaveGameGUIQv.h"

// The revive offer, opened 2 s (real time) after a death that allows a revive: a rewarded ad
// at "revive_" + the current room's ID brings the player back where it died.
class ReviveGUIQv : public SaveGameGUIQv {
public:
    // The gameplay manager's Revive().
    void Accept() override;
    std::string AdsPlacement() const override;
};
