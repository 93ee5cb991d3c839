#pragma once

#include "engine/core/Behaviour.h"

// With the player's "pause in background" option on, losing the window's focus or being sent to
// the background during play opens the pausing settings screen, so the game waits there for the
// player's return. Nothing while no play screen shows or a pop-up is already open.
class BackgroundPauseQv : public engine::Behaviour {
public:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // Opens the settings when the option and the moment allow; true when it did.
    static bool PauseForBackground();
};
