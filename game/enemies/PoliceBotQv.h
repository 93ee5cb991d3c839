#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMesh.h"
#include "game/bots/BotCQv.h"

namespace engine {
class Transform;
}

// A guard: patrols a ring of guard points on the navigation mesh, dwelling at each; once the
// player has been inside its trigger area for TimeToCatch seconds (and is on the mesh within
// reach of a path, unshielded) it chases and catches them. An unready guard (defaultReady false)
// stands its ground until something readies it (a face-view scene, a ready area); every replay
// puts it back at its first point, as ready as it starts.
//
// States: GuardStateQv (patrol) ⇄ ChaseStateQv; PoliceIdleStateQv once it is no longer alive.
class PoliceBotQv : public BotCQv<PoliceBotQv> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // When the scene starts: alive, the machine, the agent on, patrolling, OnReplay, and the
    // session's replay notice.
    void Init() override;
    // Once a frame: where the player stands on the mesh, and the head's look.
    void Calculating() override;
    virtual void Ready() { isReady = true; }
    // Ready as authored, back at the first guard point (the state is kept).
    void OnReplay();
    // The next point of the ring (the first call gives point 0); null without points.
    engine::Transform* GetNextGuardPoint();
    void CalculatePlayer();
    void UpdateLook();

    // Ready, a player in the area on the mesh with a way to them, unshielded, past the grace.
    bool NeedChasePlayer() const;
    const glm::vec3& PlayerPosition() const { return playerPosition_; }

    // Authored.
    float sampleDistance = 2;       // [m] the player's position is snapped onto the mesh within this
    float TimeToCatch = 1;          // [s] grace after the player enters the area
    float TimeChangeGuardPoint = 2; // [s] dwell at a guard point
    float chaseSpeed = 5;
    float patrolSpeed = 5;
    bool lookGuardPont = true;      // while dwelling, turn to the point's facing
    std::vector<engine::Ref<engine::Transform>> GuardPoints;  // the ring; [0] is the replay post
    bool needLook = false;
    bool defaultReady = true;
    engine::Ref<engine::Transform> LookPoint, Head;
    float lookSpeed = 5;
    float lookDistance = 5;  // [m]
    float lookPosY = 5;

    // State.
    bool canMoveToPlayer = false;
    int guardIndex = -1;
    bool isReady = false;

private:
    glm::vec3 playerPosition_{0};
    engine::NavMeshPath path_;  // reused by CalculatePlayer
    engine::Subscription replay_;
};
