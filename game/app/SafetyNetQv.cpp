/*
 * Update keeps the index of the last spot the grounded player stood near, and OnPlayerEnter moves
 * a fallen player to it. The two share only that index, so the net works before any spot was
 * visited by taking the first one that still exists.
 */
#include "game/app/SafetyNetQv.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"

void SafetyNetQv::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("spots", spots);
    v("spotRadius", spotRadius);
    v("spotHeight", spotHeight);
}

void SafetyNetQv::Update() {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    PlayerQv* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!player || !player->IsAlive || !player->IsGrounded()) return;
    const glm::vec3 feet = player->GetTransform().Position();
    // Squared to match d2: a radius of 2.5 gives 6.25. It shrinks with each hit, so the nearest
    // spot wins, and of two equally near the later one.
    float best = spotRadius * spotRadius;
    int found = -1;
    for (size_t i = 0; i < spots.size(); ++i) {
        engine::Transform* spot = spots[i].Get();
        if (!spot) continue;
        glm::vec3 p = spot->Position();
        if (std::abs(p.y - feet.y) > spotHeight) continue;
        glm::vec2 d(p.x - feet.x, p.z - feet.z);
        float d2 = glm::dot(d, d);
        if (d2 <= best) {
            best = d2;
            found = static_cast<int>(i);
        }
    }
    // Away from every spot the old index stays, which is what a falling player needs.
    if (found >= 0) last_ = found;
}

engine::Transform* SafetyNetQv::SafeSpot() const {
    // The index can outlive its spot, so both the range and the reference are tested before the
    // fallback below.
    if (last_ >= 0 && static_cast<size_t>(last_) < spots.size()) {
        if (engine::Transform* spot = spots[static_cast<size_t>(last_)].Get()) return spot;
    }
    for (const auto& spot : spots)
        if (spot) return spot.Get();
    return nullptr;
}

void SafetyNetQv::OnPlayerEnter(PlayerQv& player) {
    if (!player.IsAlive) return;  // the death flow places a dead player itself
    // A spot inside the net would catch the player again in the teleport's own trigger replay.
    if (placing_) {
        engine::Log::WarningOnce(engine::Str("safety-net-", GetGameObject().Name()),
                                 engine::Str("safety net ", GetGameObject().Name(), ": a spot lies inside the net"));
        return;
    }
    engine::Transform* spot = SafeSpot();
    if (!spot) return;
    engine::Log::Info(engine::Str("safety net: back on ", spot->GetGameObject().Name()));
    placing_ = true;
    player.SetPosition(*spot, true);
    placing_ = false;
}
