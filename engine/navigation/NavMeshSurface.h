#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBaker.h"

namespace engine {

// Bakes a tiled navigation mesh from the geometry of chosen layers inside its bounds: every
// NavMeshSource and, when the physics module is built in and `useColliders` is set, every
// collider. The bake runs at the navigation world's next update (or first query) after the
// surface is enabled, or is read from the on-disk cache when its inputs are unchanged; the time
// it took is logged. Disabling the surface takes its tiles out of the mesh (agents standing on
// them detach, paths through them fail); enabling it puts the same tiles back.
class NavMeshSurface : public Behaviour {
public:
    glm::vec3 center{0};           // bounds centre in the object's space [m]
    glm::vec3 size{0};             // bounds size [m]; zero = no bounds, take everything
    int layerMask = -1;            // object layers gathered
    bool collectChildren = false;  // only sources among this object's descendants
    bool useColliders = true;      // also gather physics colliders (when that module exists)
    float agentRadius = 0.5f;      // [m]
    float agentHeight = 2.0f;      // [m]
    float maxSlope = 45.0f;        // [deg]
    float stepHeight = 0.4f;       // [m]
    int tileSize = 64;      // [cells]; all surfaces share the first baked surface's tile edge in metres
    float cellSize = 0.3f;  // [m]; the cell height is two thirds of it

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Gathers the geometry again and re-bakes at the next update (after sources moved).
    void Bake();
    // Collects this surface's input now (also used by the world's bake).
    void Gather(NavGeometry& geometry) const;
    NavBakeConfig Config() const;
    // World-space bounds; false when the surface has none (size zero).
    bool Bounds(glm::vec3& min, glm::vec3& max) const;

    // Results of the last bake: [ms] for the bake or cache load, tiles, and whether it came
    // from the cache.
    double LastBakeMilliseconds() const { return lastBakeMs_; }
    int TileCount() const { return tileCount_; }
    bool LoadedFromCache() const { return fromCache_; }

private:
    friend class NavSurfaces;  // writes the results of a bake
    double lastBakeMs_ = 0;
    int tileCount_ = 0;
    bool fromCache_ = false;
    bool registered_ = false;
};

// Collects physics colliders of `layerMask` into `geometry` (boxes exactly, other shapes as
// prisms or their triangles). Does nothing when the physics module is not built in.
void GatherPhysicsColliders(NavGeometry& geometry, int layerMask, const NavMeshSurface& surface);

}  // namespace engine
