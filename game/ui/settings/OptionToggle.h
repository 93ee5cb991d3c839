#pragma once

#include "engine/core/Fields.h"
#include "game/ui/audio/BaseSettingToggle.h"

// Which player option a switch drives.
enum class PlayerOption { CameraInvert = 0, LeftHanded = 1, BatterySaver = 2, PauseInBackground = 3 };

// A settings switch of one player option (PlayerOptions).
class OptionToggle final : public KeloExtension::Audio::BaseSettingToggle {
public:
    void Fields(engine::FieldVisitor& v) override;
    bool StartState() override;
    void OnToggle(bool value) override;

    PlayerOption option = PlayerOption::CameraInvert;
};

ENGINE_ENUM(PlayerOption, {"CameraInvert", 0}, {"LeftHanded", 1}, {"BatterySaver", 2},
            {"PauseInBackground", 3});
