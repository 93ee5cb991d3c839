#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavCrowd;
class NavMeshLink;

enum class NavAvoidanceQuality { None, Low, Medium, Good, High };

// The off-mesh link an agent is standing on.
struct OffMeshLinkData {
    bool valid = false;
    glm::vec3 startPos{0};   // [m] on the mesh, where the agent stopped
    glm::vec3 endPos{0};     // [m] on the mesh, where CompleteOffMeshLink puts it
    Ref<NavMeshLink> owner;  // the link component (empty if it was destroyed meanwhile)
};

// Moves its object over the navigation mesh towards a destination, steering around other
// agents. The navigation world updates agents once per frame after the components' Update and
// the routines (before tweens), writing the object's position (and yaw when `updateRotation`).
//
// Enabled flag: the component's own (SetEnabled), separate from the object's active state.
// Enabling places the agent on the mesh at its transform; off the mesh that fails quietly (one
// log line) and the agent waits, detached, until Warp() puts it on. An agent whose ground goes
// away (its surface switched off) detaches and re-attaches when ground comes back under it.
//
// Off-mesh links: an agent whose path reaches a link walks to the link's start, stops there and
// reports IsOnOffMeshLink(); from then on the game moves the transform (the agent follows it, so
// others keep avoiding it) until it calls CompleteOffMeshLink(), which places the agent at the
// link's end and continues the path.
//
// Moving the transform from outside while attached and not on a link counts as a Warp.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;           // [m/s] top speed (0: stands still)
    float acceleration = 8.0f;    // [m/s²]
    float angularSpeed = 120.0f;  // [deg/s] turn rate when updateRotation is on
    float stoppingDistance = 0;   // [m] stop this far from the destination
    int avoidancePriority = 50;   // 0..99; lower numbers give way less
    float radius = 0.5f;          // [m]
    float height = 2.0f;          // [m]
    float baseOffset = 0;         // [m] the transform sits this far above the mesh
    bool updateRotation = true;   // turn the object towards its motion
    int areaMask = kAllNavAreas;  // areas the agent may walk
    NavAvoidanceQuality avoidanceQuality = NavAvoidanceQuality::Good;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plans a path to `target` now (a target off the mesh counts as the mesh point nearest it,
    // within 3 m across and 5 m up or down). False when the agent is not on the mesh or no path
    // exists (PathStatus then tells which). Kept and re-planned when the mesh changes.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const;  // the target actually used (end of a partial path)
    void ResetPath();               // forget the destination and come to a stop
    bool IsStopped() const;
    void SetStopped(bool stopped);  // pauses movement, keeps the path

    // Moves the agent to the nearest mesh point near `position` (attaching a detached agent);
    // drops any link in progress. False, with nothing changed, when no mesh is near.
    bool Warp(const glm::vec3& position);

    glm::vec3 Velocity() const;                   // [m/s]
    void SetVelocity(const glm::vec3& velocity);  // takes effect now; the agent then steers again
    glm::vec3 DesiredVelocity() const;

    bool IsOnNavMesh() const;
    bool HasPath() const;
    NavMeshPathStatus PathStatus() const;
    // Corners of the current path from the agent's position to its end (empty without a path).
    std::vector<glm::vec3> Corners() const;
    // The first `maxCorners` of them into `out` (cleared first), reusing its storage: no
    // allocation once it has grown.
    void Corners(std::vector<glm::vec3>& out, int maxCorners = 256) const;
    float RemainingDistance() const;  // [m] along the corners; 0 without a path

    bool IsOnOffMeshLink() const;
    OffMeshLinkData CurrentOffMeshLink() const;
    // Ends the link in progress: the agent is put at the link's end and goes on. No effect
    // when not on a link.
    void CompleteOffMeshLink();

    // Engine bookkeeping: the world's slot for this agent (-1 when not registered).
    int Slot() const { return slot_; }

private:
    friend class NavCrowd;
    int slot_ = -1;
    NavCrowd* crowd_ = nullptr;  // the runtime's crowd while registered (found once, not per call)
};

}  // namespace engine

ENGINE_ENUM(engine::NavAvoidanceQuality, {"None", 0}, {"Low", 1}, {"Medium", 2}, {"Good", 3}, {"High", 4});
