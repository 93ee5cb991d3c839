#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Color.h"
#include "engine/navigation/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Runtime;
class NavMeshSurface;
class NavMeshLink;
class NavMeshObstacle;
class NavCrowd;

// The navigation mesh of one runtime (a service: Runtime::Get<NavWorld>()). It holds one tiled
// mesh on a world-fixed grid; each enabled surface contributes its own tiles (its own layer of
// the grid, so surfaces only meet through links), links are baked into the tile that holds
// their start, and carving obstacles re-bake the tiles they touch.
//
// Pending work (bakes, enabling and disabling of surfaces, links and obstacles) runs in Flush():
// at the start of each frame's navigation update and before any query. Links and obstacles that
// moved or were edited are noticed once per frame (at the first flush of the frame). The agent step
// (NavCrowd) follows.
class NavWorld {
public:
    explicit NavWorld(Runtime& runtime);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The current runtime's world, or null.
    static NavWorld* Current();

    // Queries; see NavMesh for the contracts.
    bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path);
    bool FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask);
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask);
    bool RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result);

    // Travel cost per metre of an area (0..14), ≥ 0.01; 1 by default.
    void SetAreaCost(int area, float cost);
    float AreaCost(int area) const;

    // Runs pending bakes and mesh changes now.
    void Flush();
    // One navigation update: Flush, then the agents. Called by the stage hook.
    void Update(float dt);

    using LineFn = std::function<void(const glm::vec3& a, const glm::vec3& b, const Color& color)>;
    // Debug lines: polygon edges (boundaries brighter), links, agents' paths. For the renderer's
    // line pass; does nothing while nothing is baked.
    void DrawDebug(const LineFn& line);

    // Incremented whenever tiles or polygon flags change.
    uint64_t MeshVersion() const;
    bool HasMesh() const;
    NavCrowd& Crowd();

    // Registration by the components (their enable/disable/destroy hooks).
    void AddSurface(NavMeshSurface& surface);  // bakes (or re-adds its tiles) at the next flush
    void SetSurfaceActive(NavMeshSurface& surface, bool active);
    void RemoveSurface(NavMeshSurface& surface);
    void RebakeSurface(NavMeshSurface& surface);
    void AddLink(NavMeshLink& link);
    void LinkChanged(NavMeshLink& link);  // enabled flag, fields or placement
    void RemoveLink(NavMeshLink& link);
    void AddObstacle(NavMeshObstacle& obstacle);
    void ObstacleChanged(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

    // Detour objects for the module's own code (null before the first bake).
    dtNavMesh* DetourMesh();
    dtNavMeshQuery* DetourQuery();
    // A filter for an area mask (walkable areas of the mask, disabled polygons excluded).
    void FillFilter(dtQueryFilter& filter, int areaMask) const;
    // The link that owns an off-mesh connection's user id, or null.
    NavMeshLink* LinkForUserId(uint32_t userId) const;
    // Half extents [m] used to find the polygon under a point.
    glm::vec3 PlacementExtents() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
