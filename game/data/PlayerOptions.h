#pragma once

#include "engine/core/Event.h"

// The player's own options beyond the camera and sound settings, saved like them. Every default
// leaves the game as it plays without them.
//   "camera_invert"       bool, false  dragging up looks down
//   "left_handed"         bool, false  joystick on the right, buttons on the left
//   "battery_saver"       bool, false  frames capped at 30 per second (else the refresh rate)
//   "pause_in_background" bool, false  losing focus opens the pausing settings screen
// Each setter saves, then raises OnChangeOption.
class PlayerOptions {
public:
    static constexpr const char* CAMERA_INVERT = "camera_invert";
    static constexpr const char* LEFT_HANDED = "left_handed";
    static constexpr const char* BATTERY_SAVER = "battery_saver";
    static constexpr const char* PAUSE_IN_BACKGROUND = "pause_in_background";
    static constexpr int SaverFrameRate = 30;

    static bool CameraInvert();
    static void SetCameraInvert(bool value);
    static bool LeftHanded();
    static void SetLeftHanded(bool value);
    static bool BatterySaver();
    static void SetBatterySaver(bool value);
    static bool PauseInBackground();
    static void SetPauseInBackground(bool value);

    // The frame-rate target the options ask for: 30 with the battery saver, otherwise the
    // display's refresh rate.
    static int TargetFrameRate();
    // Puts the frame-rate target in force (at start and on every change of the saver).
    static void ApplyFrameRate();

    static inline engine::Event<> OnChangeOption;
};
