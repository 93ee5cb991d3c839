/*
 * Reports an obstacle's life to the NavWorld and computes the hole it cuts. Carve turns the fields
 * and the current transform into a world-space footprint with a height range: a circle for a
 * cylinder, the convex hull of the projected corners for a box. As with links, `registered_`
 * outlasts disabling and ends in OnDestroy.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

namespace {

// Convex hull of points in the xz plane, counter-clockwise.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> p) {
    // Sorting by x, then z, puts equal points side by side for unique() and gives the order both
    // hull passes rely on.
    std::sort(p.begin(), p.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    // Fewer than three distinct points have no area and are returned as they are.
    if (p.size() < 3) return p;
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> h(2 * p.size());
    size_t k = 0;
    // Lower chain, left to right. A point is dropped when the path turns right or runs straight on
    // there, so collinear points go too. The unit square leaves (0,0), (1,0), (1,1).
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Upper chain, right to left. `t` protects the finished lower chain from being popped; the
    // square gains (0,1) and then (0,0) again.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The last point repeats the first and is cut off. Points all on one line end up as just their
    // two ends.
    h.resize(k - 1);
    return h;
}

}  // namespace

void NavMeshObstacle::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("shape", shape);
    v("center", center);
    v("size", size);
    v("carving", carving);
    v("moveThreshold", moveThreshold);
}

void NavMeshObstacle::OnEnable() {
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) {
        w->AddObstacle(*this);
        registered_ = true;
    }
}

void NavMeshObstacle::OnDisable() {
    Refresh();
}

void NavMeshObstacle::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) w->RemoveObstacle(*this);
}

NavCarve NavMeshObstacle::Carve(glm::vec3& boundsMin, glm::vec3& boundsMax) const {
    const Transform& t = GetTransform();
    const glm::mat4& m = t.LocalToWorld();
    NavCarve carve;
    // A negative size gives the same hole as a positive one, and one non-finite component
    // collapses all three to zero.
    glm::vec3 extent = glm::abs(size);
    if (!std::isfinite(extent.x) || !std::isfinite(extent.y) || !std::isfinite(extent.z))
        extent = glm::vec3(0);
    float lo = 1e30f, hi = -1e30f;
    glm::vec2 minXZ(1e30f), maxXZ(-1e30f);
    if (shape == NavObstacleShape::Cylinder) {
        const glm::vec3 centre = glm::vec3(m * glm::vec4(center, 1));
        const glm::vec3 scale = t.LossyScale();
        // The larger horizontal scale wins, so the circle is never too small: size.x 2 with scales
        // 1 and 3 gives a radius of 3. size.z plays no part, and rotation does not tilt the
        // cylinder.
        const float r = extent.x * 0.5f * std::max(std::abs(scale.x), std::abs(scale.z));
        const float h = extent.y * std::abs(scale.y);
        carve.cylinder = true;
        carve.base = centre - glm::vec3(0, h * 0.5f, 0);
        carve.radius = r;
        lo = centre.y - h * 0.5f;
        hi = centre.y + h * 0.5f;
        minXZ = glm::vec2(centre.x - r, centre.z - r);
        maxXZ = glm::vec2(centre.x + r, centre.z + r);
    } else {
        std::vector<glm::vec2> points;
        const glm::vec3 h = extent * 0.5f;
        // The bits of `i` choose the sign on x, y and z: 5 is +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local =
                center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            const glm::vec3 w = glm::vec3(m * glm::vec4(local, 1));
            lo = std::min(lo, w.y);
            hi = std::max(hi, w.y);
            points.push_back({w.x, w.z});
            minXZ = glm::min(minXZ, glm::vec2(w.x, w.z));
            maxXZ = glm::max(maxXZ, glm::vec2(w.x, w.z));
        }
        // A tilted box carves the outline of its shadow over its full height range.
        carve.hull = ConvexHull(points);
    }
    // With its base at 0.3 m, an obstacle carves from -0.2 m and so reaches a floor at 0.
    carve.yMin = lo - 0.5f;
    carve.yMax = hi;
    // The y of these two-component vectors holds world z.
    boundsMin = glm::vec3(minXZ.x, carve.yMin, minXZ.y);
    boundsMax = glm::vec3(maxXZ.x, carve.yMax, maxXZ.y);
    return carve;
}

void NavMeshObstacle::Refresh() {
    if (!registered_) return;
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) w->ObstacleChanged(*this);
}

}  // namespace engine
