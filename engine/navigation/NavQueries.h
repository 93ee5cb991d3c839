#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavWorld;

// Receives the debug lines of a navigation world, one segment at a time.
using NavLineFn = std::function<void(const glm::vec3& a, const glm::vec3& b, const Color& color)>;

// The read-only questions asked of a navigation world's mesh (see NavMesh for the contracts);
// the world owns it and forwards its queries here. Every query first brings the world up to
// date (Flush).
class NavQueries {
public:
    explicit NavQueries(NavWorld& world) : world_(world) {}
    NavQueries(const NavQueries&) = delete;
    NavQueries& operator=(const NavQueries&) = delete;

    bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path);
    bool FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask);
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask);
    bool RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result);
    // Polygon edges (boundaries brighter, disabled polygons red) and links.
    void DrawMesh(const NavLineFn& line);

private:
    NavWorld& world_;
};

}  // namespace engine
