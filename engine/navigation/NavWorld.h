#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/navigation/NavAreaCosts.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavLinks.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavObstacles.h"
#include "engine/navigation/NavQueries.h"
#include "engine/navigation/NavSurfaces.h"
#include "engine/navigation/NavTiles.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Runtime;
class NavMeshSurface;
class NavMeshLink;
class NavMeshObstacle;

// The navigation mesh of one runtime (a service: Runtime::Get<NavWorld>()). It holds one tiled
// mesh on a world-fixed grid; each enabled surface contributes its own tiles (its own layer of
// the grid, so surfaces only meet through links), links are baked into the tile that holds
// their start, and carving obstacles re-bake the tiles they touch.
//
// Pending work (bakes, enabling and disabling of surfaces, links and obstacles) runs in Flush():
// at the start of each frame's navigation update and before any query. Links and obstacles that
// moved or were edited are noticed once per frame (at the first flush of the frame). The agent step
// (NavCrowd) follows.
//
// The world itself only runs the flush; the mesh, surfaces, links, obstacles, area costs,
// queries and agents are parts it owns (see the README of this folder).
class NavWorld {
public:
    explicit NavWorld(Runtime& runtime);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The current runtime's world, or null.
    static NavWorld* Current();

    // Queries; see NavMesh for the contracts.
    bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
        return queries_.SamplePosition(point, hit, maxDistance, areaMask);
    }
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path) {
        return queries_.CalculatePath(source, target, areaMask, path);
    }
    bool FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask) {
        return queries_.FindClosestEdge(point, hit, areaMask);
    }
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask) {
        return queries_.Raycast(source, target, hit, areaMask);
    }
    bool RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result) {
        return queries_.RandomPoint(center, radius, areaMask, result);
    }

    // Travel cost per metre of an area (0..14), ≥ 0.01; 1 by default.
    void SetAreaCost(int area, float cost) {
        if (costs_.Set(area, cost)) flagsDirty_ = costsChanged_ = true;
    }
    float AreaCost(int area) const { return costs_.Get(area); }

    // Runs pending bakes and mesh changes now.
    void Flush();
    // One navigation update: Flush, then the agents. Called by the stage hook.
    void Update(float dt) {
        Flush();
        crowd_.Update(dt);
    }

    using LineFn = NavLineFn;
    // Debug lines: polygon edges (boundaries brighter), links, agents' paths. For the renderer's
    // line pass; does nothing while nothing is baked.
    void DrawDebug(const LineFn& line);

    // Incremented whenever tiles or polygon flags change.
    uint64_t MeshVersion() const { return version_; }
    bool HasMesh() const { return tiles_.Mesh() != nullptr; }
    NavCrowd& Crowd() { return crowd_; }

    // Registration by the components (their enable/disable/destroy hooks).
    // A surface bakes (or puts its tiles back) at the next flush.
    void AddSurface(NavMeshSurface& surface) { surfaces_.Add(surface); }
    void SetSurfaceActive(NavMeshSurface& surface, bool active) { surfaces_.SetActive(surface, active); }
    void RemoveSurface(NavMeshSurface& surface) { surfaces_.Remove(surface); }
    void RebakeSurface(NavMeshSurface& surface) { surfaces_.Rebake(surface); }
    void AddLink(NavMeshLink& link) {
        links_.Add(link);
        flagsDirty_ = true;
    }
    // Enabled flag, fields or placement.
    void LinkChanged(NavMeshLink& link) {
        if (links_.Changed(link)) flagsDirty_ = true;
    }
    void RemoveLink(NavMeshLink& link) {
        if (links_.Remove(link)) flagsDirty_ = true;
    }
    void AddObstacle(NavMeshObstacle& obstacle) { obstacles_.Add(obstacle); }
    void ObstacleChanged(NavMeshObstacle& obstacle) { obstacles_.Changed(obstacle); }
    void RemoveObstacle(NavMeshObstacle& obstacle) { obstacles_.Remove(obstacle); }

    // Detour objects for the module's own code (null before the first bake).
    dtNavMesh* DetourMesh() { return tiles_.Mesh(); }
    dtNavMeshQuery* DetourQuery() { return tiles_.Query(); }
    // A filter for an area mask (walkable areas of the mask, disabled polygons excluded).
    void FillFilter(dtQueryFilter& filter, int areaMask) const { costs_.FillFilter(filter, areaMask); }
    // The link that owns an off-mesh connection's user id, or null.
    NavMeshLink* LinkForUserId(uint32_t userId) const { return links_.ForUserId(userId); }
    // Half extents [m] used to find the polygon under a point.
    glm::vec3 PlacementExtents() const { return {1.0f, 2.0f, 1.0f}; }

private:
    Runtime& runtime_;
    // Parts are built in this order and torn down in reverse: the crowd goes first, then the
    // Detour mesh, and only then the surfaces that own the tile data the mesh points into.
    NavAreaCosts costs_;
    NavSurfaces surfaces_;
    NavLinks links_;
    NavObstacles obstacles_;
    NavTiles tiles_;
    NavQueries queries_;
    NavCrowd crowd_;
    bool flagsDirty_ = false;    // link flags or area costs changed: refresh links, bump the version
    bool costsChanged_ = false;  // since the crowd last adapted: every path is planned again
    bool flushing_ = false;      // a flush started from inside a flush returns at once
    int64_t polledFrame_ = -1;
    uint64_t version_ = 0;
    uint64_t announcedVersion_ = 0;  // the version the crowd last adapted to
};

}  // namespace engine
