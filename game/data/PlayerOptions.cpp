/*
 * Reads and writes the player's on/off options straight through the store, with no cached copy, so
 * a getter reflects the last save. Setters save first and raise the event last, even when the
 * value is unchanged. The saver flag also decides the frame-rate target.
 */
#include "game/data/PlayerOptions.h"

#include <cmath>

#include "engine/platform/Application.h"
#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

namespace {
void Save(const char* key, bool value) {
    SaveExtension::SetBool(key, value);
    PlayerOptions::OnChangeOption.Raise();
}
}  // namespace

bool PlayerOptions::CameraInvert() {
    return SaveExtension::GetBool(CAMERA_INVERT, false);
}
void PlayerOptions::SetCameraInvert(bool value) {
    Save(CAMERA_INVERT, value);
}

bool PlayerOptions::LeftHanded() {
    return SaveExtension::GetBool(LEFT_HANDED, false);
}
void PlayerOptions::SetLeftHanded(bool value) {
    Save(LEFT_HANDED, value);
}

bool PlayerOptions::BatterySaver() {
    return SaveExtension::GetBool(BATTERY_SAVER, false);
}
void PlayerOptions::SetBatterySaver(bool value) {
    // The save must come first because ApplyFrameRate() reads the flag back through
    // TargetFrameRate().
    SaveExtension::SetBool(BATTERY_SAVER, value);
    ApplyFrameRate();
    OnChangeOption.Raise();
}

bool PlayerOptions::PauseInBackground() {
    return SaveExtension::GetBool(PAUSE_IN_BACKGROUND, false);
}
void PlayerOptions::SetPauseInBackground(bool value) {
    Save(PAUSE_IN_BACKGROUND, value);
}

int PlayerOptions::TargetFrameRate() {
    // Rounded rather than truncated, so a 59.94 Hz display gives 60, not 59.
    return BatterySaver() ? SaverFrameRate
                          : static_cast<int>(std::lround(engine::Application::RefreshRate()));
}

void PlayerOptions::ApplyFrameRate() {
    engine::Application::SetTargetFrameRate(TargetFrameRate());
}
