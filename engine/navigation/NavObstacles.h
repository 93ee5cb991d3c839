#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavTiles.h"

namespace engine {

class NavMeshObstacle;
class NavSurfaces;
class Runtime;
struct NavObstacleState;
struct NavSurfaceState;

// The carving obstacles of one NavWorld, which owns it: a record per NavMeshObstacle of the hole
// it cuts where it was last read. Adding, editing, switching or moving one past its threshold
// marks the tiles under its old and new hole for re-baking.
class NavObstacles {
public:
    NavObstacles(Runtime& runtime, NavTiles& tiles, NavSurfaces& surfaces);
    ~NavObstacles();
    NavObstacles(const NavObstacles&) = delete;
    NavObstacles& operator=(const NavObstacles&) = delete;

    // An obstacle already known is read again instead.
    void Add(NavMeshObstacle& obstacle);
    // Reads the obstacle again (fields, enabled flag, placement); ignored when not known.
    void Changed(NavMeshObstacle& obstacle);
    void Remove(NavMeshObstacle& obstacle);
    // Looks at the obstacles (only those added this frame when `onlyNew`) for edits and moves.
    void Poll(bool onlyNew);

    // The holes to cut into a surface's tile: active obstacles overlapping it and its border.
    std::vector<NavCarve> CarvesFor(const NavSurfaceState& surface, const NavTileKey& key) const;
    // Marks the tiles under every active obstacle (after a fresh bake, which has no holes).
    void MarkCarved();

private:
    NavObstacleState* Find(NavMeshObstacle& obstacle);
    void Read(NavObstacleState& o);
    // Reads the obstacle again and marks the tiles under its hole before and after.
    void Reread(NavObstacleState& o);

    Runtime& runtime_;
    NavTiles& tiles_;
    NavSurfaces& surfaces_;
    std::vector<std::unique_ptr<NavObstacleState>> obstacles_;
};

}  // namespace engine
