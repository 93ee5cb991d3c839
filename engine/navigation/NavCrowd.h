#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

class NavWorld;

// The agents of a navigation world, steered together (one crowd with avoidance). NavMeshAgent
// forwards to it; slots are the agents' handles. Agents wait detached while nothing is baked.
class NavCrowd {
public:
    explicit NavCrowd(NavWorld& world);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    static constexpr int kMaxAgents = 256;

    int Add(NavMeshAgent& agent);  // tries to place it now; -1 when all slots are taken
    void Remove(int slot);

    bool SetDestination(int slot, const glm::vec3& target);
    glm::vec3 Destination(int slot) const;
    void ResetPath(int slot);
    bool IsStopped(int slot) const;
    void SetStopped(int slot, bool stopped);
    bool Warp(int slot, const glm::vec3& position);
    glm::vec3 Velocity(int slot) const;
    void SetVelocity(int slot, const glm::vec3& velocity);
    glm::vec3 DesiredVelocity(int slot) const;
    bool IsOnNavMesh(int slot) const;
    bool HasPath(int slot) const;
    NavMeshPathStatus PathStatus(int slot) const;
    std::vector<glm::vec3> Corners(int slot) const;
    void Corners(int slot, std::vector<glm::vec3>& out, int maxCorners = 256) const;  // appends
    float RemainingDistance(int slot) const;
    bool IsOnOffMeshLink(int slot) const;
    OffMeshLinkData CurrentLink(int slot) const;
    void CompleteOffMeshLink(int slot);

    // Called by the world: the Detour mesh now exists (or was rebuilt); tiles or flags changed.
    void OnMeshCreated();
    // Paths the change broke (or that ended short) are planned again; every path when travel
    // costs changed.
    void OnMeshChanged(bool costsChanged);
    void Update(float dt);
    void DrawDebug(const std::function<void(const glm::vec3&, const glm::vec3&, const Color&)>& line) const;

    int ActiveCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
