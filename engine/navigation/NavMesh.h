#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Random;

// Area masks: bit a selects area a (0..14). Area 0 is plain walkable ground.
inline constexpr int kAllNavAreas = -1;

enum class NavMeshPathStatus {
    Complete,  // reaches the target
    Partial,   // ends at the reachable point nearest the target
    Invalid,   // no path (start or target not on the mesh, or nothing baked)
};

// Result of a mesh query. When `hit` is false the query failed: `position` is the point that
// was asked about (never infinite or NaN) and `distance` is 0.
struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0};
    glm::vec3 normal{0};  // for edges: pointing from the edge into the walkable side
    float distance = 0;   // [m]
    int area = 0;         // area of the polygon found (0..14)
};

// A computed path: its corners, start first, and whether it reaches the target.
struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

// Queries on the current runtime's navigation mesh (see NavWorld). Every query fails harmlessly
// (false, an empty or invalid result) when no runtime or nothing baked exists.
class NavMesh {
public:
    // The nearest point on the mesh within `maxDistance` [m] of `point`, among polygons of
    // `areaMask`. True when found.
    static bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path between two points on the mesh; true when some path (complete or partial) exists.
    static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                              NavMeshPath& path);
    // The nearest mesh boundary from a point on the mesh.
    static bool FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask);
    // Walks from `source` towards `target` over the mesh; true when an edge stops it first
    // (`hit` holds where), false when the way is clear (`hit.position` is the target).
    static bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask);
    // A random point on the mesh within `radius` [m] of `center` (both horizontally and
    // vertically); false when none was found in a few tries. Uses the runtime's generator.
    static bool RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result);
};

}  // namespace engine
