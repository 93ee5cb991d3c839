#pragma once

#include "engine/core/Ref.h"
#include "game/world/PlayerTriggerQv.h"

namespace engine {
class GameObject;
}

// A trap that cannot be seen until it fires: its visible part is hidden when the scene starts
// and shown when the player walks in while it is armed, with a revivable kill. A shielded player
// sees it appear and lives. Once shown it stays shown.
class HiddenTrapQv : public PlayerTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void OnPlayerEnter(PlayerQv& player) override;

    bool isActive = false;                   // armed
    engine::Ref<engine::GameObject> effect;  // the visible part
};
