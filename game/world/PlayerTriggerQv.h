#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class PlayerQv;

// Base of the objects that react when the player walks into their own trigger volume (contact
// traps, collapsing floors, restart volumes). A collider entering the volume counts when its
// object is tagged "Player" and carries a PlayerQv; then OnPlayerEnter runs with that player.
// Staying and leaving are ignored. This path does not go through the player's trigger manager:
// a PlayerTriggerQv implements none of the player-trigger contracts.
class PlayerTriggerQv : public engine::Behaviour {
public:
    // Looks up mainCollider. Subclasses overriding Awake call this first.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The player entered this object's trigger volume.
    virtual void OnPlayerEnter(PlayerQv& player) = 0;

    // The first collider on this object (looked up on Awake; empty when there is none).
    engine::Ref<engine::Collider> mainCollider;
};
