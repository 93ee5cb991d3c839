#pragma once

#include "engine/core/Behaviour.h"
#include "game/bots/AreaTypes.h"

namespace OruBot {

// A place where a bot may stage a failure: run off an edge (Fall) or run straight on into
// something for CrashDistance metres (Crash).
class BotSuicidePoint : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("SuicideType", SuicideType);
        v("CrashDistance", CrashDistance);
    }

    OruBot::SuicideType SuicideType = OruBot::SuicideType::Fall;
    float CrashDistance = 0.5f;  // [m]
};

}  // namespace OruBot
