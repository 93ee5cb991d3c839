#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace OruBot {

// One racer's entry in the ranking: the shown name, the stage reached and when.
class ProfileData {
public:
    ProfileData() = default;
    ProfileData(std::string name, int stage, bool isPlayer)
        : Name(std::move(name)), IsPlayer(isPlayer), LastTimeUpdate(Now()), stage_(stage) {}

    int Stage() const { return stage_; }
    // Also stamps LastTimeUpdate with the game time.
    void SetStage(int stage) {
        stage_ = stage;
        LastTimeUpdate = Now();
    }

    std::string Name;
    bool IsPlayer = false;
    float LastTimeUpdate = 0;  // [s] game time of the last stage change

private:
    static float Now() { return engine::Runtime::Exists() ? engine::Time::GameTime() : 0.0f; }

    int stage_ = 0;
};

}  // namespace OruBot
