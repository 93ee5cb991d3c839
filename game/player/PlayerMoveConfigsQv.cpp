/*
 * Holds the movement tuning's code defaults, its key table and its load-time checks. The
 * constructor sets the ladder cast, Fields binds each value to its key, and OnLoaded then turns
 * layer names into masks and logs what it finds wrong. Nothing is corrected or rejected on the
 * way, so users of the asset get the values even after an error was logged.
 */
#include "game/player/PlayerMoveConfigsQv.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

PlayerMoveConfigsQv::PlayerMoveConfigsQv() {
    LadderCast.Layer = 0;
    LadderCast.Distance = 0.3f;
    LadderCast.StartOffset = {0, 0.05f, 0};
    LadderCast.Direction = {0, 0, 1};
}

void PlayerMoveConfigsQv::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("BaseMoveSpeed", BaseMoveSpeed);
    v("VehicleBoostSpeed", VehicleBoostSpeed);
    v("ClimbLadderSpeed", ClimbLadderSpeed);
    v("BoostSpeedValue", BoostSpeedValue);
    v("Gravity", Gravity);
    v("MinFallVelocity", MinFallVelocity);
    v("NormalLandingVelocity", NormalLandingVelocity);
    v("HardLandingVelocity", HardLandingVelocity);
    v("DeadFallVelocity", DeadFallVelocity);
    v("CastDeadGroundDistance", CastDeadGroundDistance);
    v("DeadGroundLayer", DeadGroundLayer);
    v("DeadGroundLayerNames", DeadGroundLayerNames);
    v("EdgeFallFactor", EdgeFallFactor);
    v("NoSlipDistance", NoSlipDistance);
    v("JumpBufferTime", JumpBufferTime);
    v("NormalJumpForce", NormalJumpForce);
    v("HighJumpForce", HighJumpForce);
    v("EnvReduceSpeed", EnvReduceSpeed);
    v("FlyVelocity", FlyVelocity);
    v("FlyVelocityUpdateSpeed", FlyVelocityUpdateSpeed);
    v("ClimbLadderUpSpeed", ClimbLadderUpSpeed);
    v("ClimbConfig", ClimbConfig);
    v("LadderCast", LadderCast);
    v("GroundCast", GroundCast);
}

void PlayerMoveConfigsQv::OnLoaded() {
    // Names must become masks before the Player layer test below, which reads the final masks.
    LadderCast.ResolveLayers();
    GroundCast.ResolveLayers();
    // Names win over an authored mask, but an empty list leaves the number alone, so either form
    // can be used.
    if (!DeadGroundLayerNames.empty()) DeadGroundLayer = LayerMaskOfNames(DeadGroundLayerNames);
    if (!ClimbConfig.LayerNames.empty()) ClimbConfig.Layer = LayerMaskOfNames(ClimbConfig.LayerNames);
    for (const std::string& problem : Problems()) engine::Log::Error(Path() + ": " + problem);
    // A cast that sees the player's own layer would find the player's capsule under its feet.
    int playerLayer = engine::LayerMask::NameToLayer("Player");
    // This test lives here and not in Problems(), so a caller of Problems() alone does not learn
    // of it. A DeadGroundLayer left at -1 has all bits set and so includes the Player layer.
    for (auto [key, mask] :
         {std::pair{"GroundCast.Layer", GroundCast.Layer}, std::pair{"LadderCast.Layer", LadderCast.Layer},
          std::pair{"DeadGroundLayer", DeadGroundLayer}, std::pair{"ClimbConfig.Layer", ClimbConfig.Layer}}) {
        if (engine::LayerMask::Contains(mask, playerLayer))
            engine::Log::Error(Path() + ": " + key + ": must leave out the Player layer");
    }
}

// Each test is written as the negated good case, so a NaN, which fails every comparison, is
// reported too. With the defaults, HardLandingVelocity -18 is below NormalLandingVelocity -9 and
// passes.
std::vector<std::string> PlayerMoveConfigsQv::Problems() const {
    std::vector<std::string> out;
    if (!(Gravity > 0)) out.push_back("Gravity: must be above 0");
    if (!(MinFallVelocity < 0)) out.push_back("MinFallVelocity: must be below 0");
    if (!(NormalLandingVelocity < 0)) out.push_back("NormalLandingVelocity: must be below 0");
    if (!(HardLandingVelocity < NormalLandingVelocity))
        out.push_back("HardLandingVelocity: must be below NormalLandingVelocity");
    if (!(BaseMoveSpeed >= 0)) out.push_back("BaseMoveSpeed: must not be negative");
    if (!(GroundCast.Distance > 0)) out.push_back("GroundCast.Distance: must be above 0");
    if (!(NoSlipDistance >= 0)) out.push_back("NoSlipDistance: must not be negative");
    if (!(EnvReduceSpeed >= 0)) out.push_back("EnvReduceSpeed: must not be negative");
    if (!(ClimbConfig.RaycastDistance > 0)) out.push_back("ClimbConfig.RaycastDistance: must be above 0");
    if (!(ClimbConfig.TimeDo >= 0)) out.push_back("ClimbConfig.TimeDo: must not be negative");
    return out;
}
