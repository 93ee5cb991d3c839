#pragma once

#include <string>

#include "engine/core/Time.h"

namespace OruBot {

// One racer's entry in the ranking: the shown name, the stage reached and when.
class ProfileData {
public:
    ProfileData() = default;
    ProfileData(std::string name, int stage, bool isPlayer)
        : Name(std::move(name)),
          IsPlayer(isPlayer),
          LastTimeUpdate(engine::Time::GameTime()),
          stage_(stage) {}

    int Stage() const { return stage_; }
    // Also stamps LastTimeUpdate with the game time.
    void SetStage(int stage) {
        stage_ = stage;
        LastTimeUpdate = engine::Time::GameTime();
    }

    std::string Name;
    bool IsPlayer = false;
    float LastTimeUpdate = 0;  // [s] game time of the last stage change

private:
    int stage_ = 0;
};

}  // namespace OruBot
