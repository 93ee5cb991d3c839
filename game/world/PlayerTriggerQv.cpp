/*
 * Filters raw collider contacts down to the player and hands them to the subclass's OnPlayerEnter.
 */
#include "game/world/PlayerTriggerQv.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/TagNamesQv.h"

void PlayerTriggerQv::Awake() {
    mainCollider = GetComponent<engine::Collider>();
}

void PlayerTriggerQv::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.GetGameObject();
    // Testing the tag first drops other colliders without a component lookup.
    if (!go.CompareTag(TagNamesQv::Player)) return;
    if (auto* player = go.GetComponent<PlayerQv>()) OnPlayerEnter(*player);
}
