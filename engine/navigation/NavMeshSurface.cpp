/*
 * Connects a surface component to the NavWorld and supplies what a bake needs from it: settings,
 * bounds and geometry. Enabling registers the surface, and only then do Bake, OnDisable and
 * OnDestroy pass anything on. Config, Bounds and Gather read the current fields and scene on each
 * call and store nothing.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

void NavMeshSurface::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("center", center);
    v("size", size);
    v("layerMask", layerMask);
    v("collectChildren", collectChildren);
    v("useColliders", useColliders);
    v("agentRadius", agentRadius);
    v("agentHeight", agentHeight);
    v("maxSlope", maxSlope);
    v("stepHeight", stepHeight);
    v("tileSize", tileSize);
    v("cellSize", cellSize);
}

void NavMeshSurface::OnEnable() {
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) {
        w->AddSurface(*this);
        registered_ = true;
    }
}

// Registration is kept, so a later Bake still reaches the world while the surface is disabled.
void NavMeshSurface::OnDisable() {
    if (!registered_) return;
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) w->SetSurfaceActive(*this, false);
}

void NavMeshSurface::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) w->RemoveSurface(*this);
}

void NavMeshSurface::Bake() {
    if (!registered_) return;
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) w->RebakeSurface(*this);
}

NavBakeConfig NavMeshSurface::Config() const {
    NavBakeConfig c;
    c.agentRadius = agentRadius;
    c.agentHeight = agentHeight;
    c.maxSlope = maxSlope;
    c.stepHeight = stepHeight;
    c.tileSize = tileSize;
    c.cellSize = cellSize;
    // Derived from the raw cell size (0.3 gives 0.2) before Sanitized() sees the whole set.
    c.cellHeight = cellSize * 2.0f / 3.0f;
    return c.Sanitized();
}

bool NavMeshSurface::Bounds(glm::vec3& min, glm::vec3& max) const {
    // One axis at zero or below means no bounds at all; `min` and `max` are then left untouched.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return false;
    const glm::mat4& m = GetTransform().LocalToWorld();
    const glm::vec3 h = size * 0.5f;
    // All eight corners are needed because the object may be rotated: a 2 m cube turned 45 degrees
    // about y spans about -1.41 to 1.41 in x and z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 p = glm::vec3(
            m * glm::vec4(center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1));
        // Corner 0 sets both results, so the caller need not initialise them.
        min = i ? glm::min(min, p) : p;
        max = i ? glm::max(max, p) : p;
    }
    return true;
}

void NavMeshSurface::Gather(NavGeometry& geometry) const {
    Runtime& rt = GetGameObject().GetRuntime();
    std::vector<NavMeshSource*> sources = collectChildren
                                              ? GetGameObject().GetComponentsInChildren<NavMeshSource>()
                                              : rt.FindObjectsOfType<NavMeshSource>();
    for (NavMeshSource* s : sources) {
        // The mask has one bit per layer: layer 3 passes when bit value 8 is set. The layer tested
        // is that of the source's own object, not the surface's.
        if (!s->Enabled() || !(layerMask & (1 << s->GetGameObject().Layer()))) continue;
        s->Gather(geometry);
    }
    if (useColliders) GatherPhysicsColliders(geometry, layerMask, *this);
}

}  // namespace engine
