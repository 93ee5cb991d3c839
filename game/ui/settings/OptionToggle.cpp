/*
 * Connects one settings switch to the PlayerOptions getter and setter picked by `option`.
 * StartState supplies the stored value and OnToggle writes the new one, so both switches need a
 * case for every enumerator.
 */
#include "game/ui/settings/OptionToggle.h"

#include "game/data/PlayerOptions.h"

void OptionToggle::Fields(engine::FieldVisitor& v) {
    BaseSettingToggle::Fields(v);
    v("option", option);
}

bool OptionToggle::StartState() {
    switch (option) {
        case PlayerOption::CameraInvert:
            return PlayerOptions::CameraInvert();
        case PlayerOption::LeftHanded:
            return PlayerOptions::LeftHanded();
        case PlayerOption::BatterySaver:
            return PlayerOptions::BatterySaver();
        case PlayerOption::PauseInBackground:
            return PlayerOptions::PauseInBackground();
    }
    // Reached only when `option` holds a number outside the enum; the switch then starts off, and
    // OnToggle stores nothing for it.
    return false;
}

void OptionToggle::OnToggle(bool value) {
    switch (option) {
        case PlayerOption::CameraInvert:
            PlayerOptions::SetCameraInvert(value);
            break;
        case PlayerOption::LeftHanded:
            PlayerOptions::SetLeftHanded(value);
            break;
        case PlayerOption::BatterySaver:
            PlayerOptions::SetBatterySaver(value);
            break;
        case PlayerOption::PauseInBackground:
            PlayerOptions::SetPauseInBackground(value);
            break;
    }
}
