#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bots/ParkourBot.h"

class CharacterAnimatorQv;
class CharacterGraphicQv;

namespace OruBot {

// The parkour bot that runs world 0: a character that looks like a player (a random skin from
// the shop's skin list, running, jumping and landing like the player, lying dead after a failure,
// its name above its head), with a sphere probe down and a ray ahead against the ground layers.
class RunnerBot : public ParkourBot {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    engine::Ref<CharacterGraphicQv> graphic;
    float groundCastRadius = 0.3f;     // [m]
    float groundCheckDistance = 0.2f;  // [m] beyond the radius
    float frontCheckDistance = 0.3f;   // [m] beyond the radius
    std::vector<std::string> groundLayers{"Default", "Ground", "Obstacle", "Interactable"};

protected:
    // The animator of the model the graphic wears (none before a model is on).
    CharacterAnimatorQv* Animator() const;
    bool CheckGround(engine::RaycastHit& hit, float extraDistance) override;
    bool CheckFront(engine::RaycastHit& hit) override;
    void OnConnected() override;
    // The animator state and running speed, once per frame.
    void Calculation() override;
    void Die() override;

private:
    glm::vec3 ProbeOrigin() const;
    int groundMask_ = 0;
    static constexpr int kSpeedEvery = 4;  // frames between two running-speed targets
    int speedFrames_ = 0;
};

}  // namespace OruBot
