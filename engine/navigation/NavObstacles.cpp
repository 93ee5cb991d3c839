/*
 * Keeps a snapshot of each obstacle and turns differences from it into tiles to re-bake. Add,
 * Changed and Poll all lead to Read, which refreshes the snapshot, while NavSurfaces is told which
 * bounds were touched. CarvesFor later hands the recorded holes to the bake of a tile. Because it
 * uses the snapshot and not the live component, the holes match the bounds that were marked.
 */
#include "engine/navigation/NavObstacles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavRecords.h"
#include "engine/navigation/NavSurfaces.h"

namespace engine {

NavObstacles::NavObstacles(Runtime& runtime, NavTiles& tiles, NavSurfaces& surfaces)
    : runtime_(runtime), tiles_(tiles), surfaces_(surfaces) {}

NavObstacles::~NavObstacles() = default;

NavObstacleState* NavObstacles::Find(NavMeshObstacle& obstacle) {
    return FindRecord(obstacles_, obstacle);
}

void NavObstacles::Add(NavMeshObstacle& obstacle) {
    if (Find(obstacle)) return Changed(obstacle);
    auto o = std::make_unique<NavObstacleState>();
    o->comp = &obstacle;
    // Lets Poll(true) pick out obstacles added during the current frame.
    o->addedFrame = runtime_.Clock().frameCount;
    NavObstacleState& ref = *o;
    obstacles_.push_back(std::move(o));
    // Read fills `active` and the bounds, so it has to come before the marking.
    Read(ref);
    if (ref.active) surfaces_.MarkTilesTouching(ref.bmin, ref.bmax);
}

void NavObstacles::Changed(NavMeshObstacle& obstacle) {
    if (NavObstacleState* o = Find(obstacle)) Reread(*o);
}

void NavObstacles::Remove(NavMeshObstacle& obstacle) {
    for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it) {
        if ((*it)->comp != &obstacle) continue;
        // The recorded bounds say where the hole was cut, even if the object has moved since. An
        // inactive obstacle has no hole to close.
        if ((*it)->active) surfaces_.MarkTilesTouching((*it)->bmin, (*it)->bmax);
        obstacles_.erase(it);
        return;
    }
}

void NavObstacles::Poll(bool onlyNew) {
    const int64_t frame = runtime_.Clock().frameCount;
    for (auto& o : obstacles_) {
        if (!o->comp || (onlyNew && o->addedFrame != frame)) continue;
        Transform& t = o->comp->GetTransform();
        // A negative threshold counts as 0, a non-finite one as 0.1 m.
        const float threshold =
            std::isfinite(o->comp->moveThreshold) ? std::max(0.0f, o->comp->moveThreshold) : 0.1f;
        const NavMeshObstacle& c = *o->comp;
        const bool edited =
            c.shape != o->shape || c.center != o->center || c.size != o->size || c.carving != o->carving;
        // Movement is measured from the last read, so slow drift adds up: at 0.06 m per poll and a
        // threshold of 0.1, the second poll triggers. The rotation limit is about 1.6 degrees;
        // abs() is needed because q and -q are the same rotation.
        const bool moved = glm::distance(t.Position(), o->placedAt) > threshold ||
                           std::abs(glm::dot(t.Rotation(), o->placedRot)) < 0.9999f;
        // Moving an inactive obstacle changes no tile, but edits are read regardless, since
        // switching `carving` on is itself an edit.
        if (edited || (moved && o->active)) Reread(*o);
    }
}

void NavObstacles::Read(NavObstacleState& o) {
    NavMeshObstacle& c = *o.comp;
    Transform& t = c.GetTransform();
    o.placedAt = t.Position();
    o.placedRot = t.Rotation();
    o.active = c.IsActiveAndEnabled() && c.carving;
    o.shape = c.shape;
    o.center = c.center;
    o.size = c.size;
    o.carving = c.carving;
    o.carve = c.Carve(o.bmin, o.bmax);
}

void NavObstacles::Reread(NavObstacleState& o) {
    const bool wasActive = o.active;
    // Copied before Read overwrites them. Both places need a re-bake: the old one to close its
    // hole, the new one to open it.
    const glm::vec3 oldMin = o.bmin, oldMax = o.bmax;
    Read(o);
    if (wasActive) surfaces_.MarkTilesTouching(oldMin, oldMax);
    if (o.active) surfaces_.MarkTilesTouching(o.bmin, o.bmax);
}

std::vector<NavCarve> NavObstacles::CarvesFor(const NavSurfaceState& s, const NavTileKey& key) const {
    std::vector<NavCarve> out;
    glm::vec3 tmin, tmax;
    NavMeshBaker::TileBounds(s.config, tiles_.TileEdge(), key.first, key.second, tmin, tmax, true);
    for (auto& o : obstacles_) {
        if (!o->active) continue;
        // Only x and z are compared, as a tile is a column; boxes that just touch count as
        // overlapping.
        if (o->bmax.x < tmin.x || o->bmin.x > tmax.x || o->bmax.z < tmin.z || o->bmin.z > tmax.z) continue;
        out.push_back(o->carve);
    }
    return out;
}

void NavObstacles::MarkCarved() {
    for (auto& o : obstacles_)
        if (o->active) surfaces_.MarkTilesTouching(o->bmin, o->bmax);
}

}  // namespace engine
