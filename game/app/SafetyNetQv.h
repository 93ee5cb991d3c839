#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class Transform;
}

// A catch volume under a teaching room: a player who falls into it is put back, standing and with
// the camera behind, on the spot it last stood near, so a missed jump costs a few seconds instead
// of the room. The spots are authored on the room's pieces (their positions are where the player
// is placed, their rotations the way it faces); while the player stands on the ground within
// `spotRadius` of one, that one is remembered.
class SafetyNetQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Remembers the spot the grounded player stands near (a few distance checks a frame).
    void Update() override;
    void OnPlayerEnter(PlayerQv& player) override;

    // The remembered spot, else the first one; nullptr without spots.
    engine::Transform* SafeSpot() const;

    std::vector<engine::Ref<engine::Transform>> spots;
    float spotRadius = 2.5f;  // [m] horizontal
    float spotHeight = 1.0f;  // [m] the player's feet within this of a spot's height

private:
    int last_ = -1;
    bool placing_ = false;
};
