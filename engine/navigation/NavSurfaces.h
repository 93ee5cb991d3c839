#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/navigation/NavTiles.h"

namespace engine {

class NavLinks;
class NavMeshSurface;
class NavObstacles;
struct NavSurfaceState;

// The surfaces of one NavWorld, which owns it, and the tiles baked from them. Each surface
// bakes its own layer of tiles on the shared grid, or loads them from the cache when the
// geometry, settings, bounds and links are unchanged; a fresh bake is saved once its links are
// settled. Disabling a surface takes its tiles out of the mesh and enabling puts the same data
// back. Tiles that links or carving obstacles touch are marked and re-baked together.
class NavSurfaces {
public:
    NavSurfaces(NavTiles& tiles, NavLinks& links, NavObstacles& obstacles);
    ~NavSurfaces();
    NavSurfaces(const NavSurfaces&) = delete;
    NavSurfaces& operator=(const NavSurfaces&) = delete;

    // A new surface bakes at the next BakePending; a known one is made active again.
    void Add(NavMeshSurface& surface);
    void SetActive(NavMeshSurface& surface, bool active);
    void Remove(NavMeshSurface& surface);
    // Gathers and bakes the surface again at the next BakePending.
    void Rebake(NavMeshSurface& surface);

    bool BakesPending() const { return pending_; }
    // Bakes (or loads) every surface added or asked to re-bake since the last call.
    void BakePending();
    // Re-bakes the marked tiles with their current links and holes, or puts back a tile's own
    // bake when it has no hole and its links are as baked.
    void RebuildMarked() {
        if (!marked_.empty()) RebuildMarkedTiles();
    }
    // Writes the fresh bakes of this flush to the cache.
    void SaveFresh() {
        if (unsaved_) SaveToCache();
    }

    // Whether `p` lies in the bounds of a surface that is switched off (its ground, and so a link
    // end there, is away for now rather than missing).
    bool InInactiveSurface(const glm::vec3& p) const;

    // Marks the tiles of every surface in the grid cell holding `p`. Nothing while no mesh exists.
    void MarkTileAt(const glm::vec3& p);
    // Marks the tiles of every surface that a box touches, widened by each surface's bake border
    // (agent radius plus a few cells). Nothing while no mesh exists.
    void MarkTilesTouching(const glm::vec3& bmin, const glm::vec3& bmax);

private:
    NavSurfaceState* Find(NavMeshSurface& surface);
    void Bake(NavSurfaceState& s);
    void RebuildMarkedTiles();
    void SaveToCache();

    NavTiles& tiles_;
    NavLinks& links_;
    NavObstacles& obstacles_;
    std::vector<std::unique_ptr<NavSurfaceState>> surfaces_;
    std::set<std::pair<NavSurfaceState*, NavTileKey>> marked_;
    bool pending_ = false;  // some surface needs a bake
    bool unsaved_ = false;  // some surface holds a fresh bake not yet in the cache
    int nextLayer_ = 0;
};

}  // namespace engine
