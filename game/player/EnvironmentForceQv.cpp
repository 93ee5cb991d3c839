/*
 * Pushes the player along the volume's forward axis while inside.
 */
#include "game/player/EnvironmentForceQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/TagNamesQv.h"

void EnvironmentForceQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("constForce", constForce);
    v("removePlayerGravity", removePlayerGravity);
}

void EnvironmentForceQv::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag(TagNamesQv::Player)) return;
    PlayerQv* player = object.GetComponent<PlayerQv>();
    if (!player) return;
    // Scaled by the fixed step, so the push per second does not depend on it: 10 units/s² and a
    // 0.02 s step add 0.2 units/s per call.
    player->AddEnvForce(GetTransform().Forward() * constForce * engine::Time::FixedDeltaTime());
    if (removePlayerGravity) player->RemoveGravity();
}
