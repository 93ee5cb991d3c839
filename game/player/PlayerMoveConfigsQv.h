#pragma once

#include "engine/core/Asset.h"
#include "game/player/CastConfig.h"
#include "game/player/ClimbConfig.h"

// The player's movement tuning (assets/Configs/PlayerMoveConfigs.json). Speeds in units/s,
// accelerations in units/s², vertical thresholds are vertical speeds (negative = falling).
// Checked when loaded: a bad value is logged with the file and the key and left as authored.
class PlayerMoveConfigsQv : public engine::Asset {
public:
    // A new tuning finds ladders on no layer until one is authored (a cast's default, every
    // layer, would take the floor for a ladder).
    PlayerMoveConfigsQv();
    void Fields(engine::FieldVisitor& v) override;
    // Resolves the casts' layer names and checks the value ranges.
    void OnLoaded() override;
    // Problems of the values ("key: why"), empty when the tuning is usable.
    std::vector<std::string> Problems() const;

    float BaseMoveSpeed = 5;
    float VehicleBoostSpeed = 5;  // added while the graphic holds a vehicle
    float ClimbLadderSpeed = 5;   // horizontal speed on a ladder (replaces the others)
    float BoostSpeedValue = 10;   // added while IsSpeedUp
    float Gravity = 25;
    float MinFallVelocity = -30;       // floor of the vertical speed, < 0
    float NormalLandingVelocity = -9;  // landing at or below: normal landing, < 0
    float HardLandingVelocity = -18;   // landing at or below: hard landing, < NormalLandingVelocity
    float DeadFallVelocity = -22;      // no wall climb once the fall is this fast
    float CastDeadGroundDistance = 6;  // [units]
    int DeadGroundLayer = -1;          // layer mask of the dead-ground cast
    std::vector<std::string> DeadGroundLayerNames;  // authored alternative to DeadGroundLayer
    float EdgeFallFactor = 8;
    float NoSlipDistance = 0.15f;      // horizontal reach from the capsule axis that holds the player [units]
    float JumpBufferTime = 0.5f;       // [s]
    float NormalJumpForce = 8;         // vertical speed a jump sets
    float HighJumpForce = 8;           // the same while HighJumpOn
    float EnvReduceSpeed = 3;          // decay rate of the environment force [1/s]
    float FlyVelocity = 5;             // vertical speed held by the up/down buttons in flight or water
    float FlyVelocityUpdateSpeed = 4;  // [1/s]
    float ClimbLadderUpSpeed = 3;      // vertical speed on a ladder with the stick fully pushed
    ::ClimbConfig ClimbConfig;
    CastConfig LadderCast;
    CastConfig GroundCast;
};
