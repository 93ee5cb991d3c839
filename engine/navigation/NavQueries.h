#pragma once

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

// The read-only questions asked of a navigation world's mesh (see NavMesh for the contracts).
// A light view: make one where needed. Every query first brings the world up to date (Flush).
class NavQueries {
public:
    explicit NavQueries(NavWorld& world) : world_(world) {}

    bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path);
    bool FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask);
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask);
    bool RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result);
    // Polygon edges (boundaries brighter, disabled polygons red) and links.
    void DrawMesh(const NavWorld::LineFn& line);

private:
    NavWorld& world_;
};

}  // namespace engine
