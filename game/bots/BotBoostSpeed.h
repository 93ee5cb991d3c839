#pragma once

#include "engine/core/Behaviour.h"

namespace OruBot {

// A trigger volume that boosts every bot running through it (its AgentController's Boost).
class BotBoostSpeed : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace OruBot
