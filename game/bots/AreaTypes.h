#pragma once

#include "engine/core/Fields.h"

namespace OruBot {

// The first and last stage of a bot's run, both inclusive. A bot leaves when it enters End.
struct AreaIndex {
    int Start = 0;
    int End = 0;

    void Fields(engine::FieldVisitor& v) {
        v("Start", Start);
        v("End", End);
    }
    bool operator==(const AreaIndex&) const = default;
};

// Where a joining bot starts, relative to the player's stage (see
// ParkourAreaManager::CalculateIndex).
struct BotStartConfig {
    int StageOffset = 0;
    int TotalStage = 0;
    int MinStage = 0;

    void Fields(engine::FieldVisitor& v) {
        v("StageOffset", StageOffset);
        v("TotalStage", TotalStage);
        v("MinStage", MinStage);
    }
};

enum class SuicideType { Fall = 0, Crash = 1 };

}  // namespace OruBot

ENGINE_ENUM(OruBot::SuicideType, {"Fall", 0}, {"Crash", 1});
