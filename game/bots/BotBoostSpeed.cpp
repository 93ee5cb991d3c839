/*
 * Calls Boost on an AgentController sitting on the entering collider's own object; other colliders
 * pass through without effect.
 */
#include "game/bots/BotBoostSpeed.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bots/AgentController.h"

namespace OruBot {

void BotBoostSpeed::OnTriggerEnter(engine::Collider& other) {
    if (auto* controller = other.GetGameObject().GetComponent<AgentController>()) controller->Boost();
}

}  // namespace OruBot
