#pragma once

#include <memory>

#include "game/player/trigger/PlayerTriggerContracts.h"
#include "game/world/interact/ChestItemQv.h"

namespace engine {
class Template;
}

// A bomb hidden in a chest: once the chest has opened, the player standing in its volume sets it
// off (a revivable death) and it is gone for the rest of the scene.
class ChestBombItemQv : public ChestItemQv, public IPlayerStayTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPlayerStay(PlayerQv& player) override;

    std::shared_ptr<engine::Template> boomEffect;  // pooled
    bool isExploded = false;
};
