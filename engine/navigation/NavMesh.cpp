/*
 * Static front for mesh queries: each call is passed to the current NavWorld, looked up afresh
 * every time. With no world the output is still overwritten, so a hit or path reused from an
 * earlier query never keeps stale results.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavWorld.h"

namespace engine {

bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (NavWorld* w = NavWorld::Current()) return w->SamplePosition(point, hit, maxDistance, areaMask);
    hit = NavMeshHit{};
    hit.position = point;
    return false;
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                            NavMeshPath& path) {
    if (NavWorld* w = NavWorld::Current()) return w->CalculatePath(source, target, areaMask, path);
    path.Clear();
    return false;
}

bool NavMesh::FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask) {
    if (NavWorld* w = NavWorld::Current()) return w->FindClosestEdge(point, hit, areaMask);
    hit = NavMeshHit{};
    hit.position = point;
    return false;
}

// Without a world the walk counts as stopped at its start, with `hit.hit` false. Returning false
// here would tell the caller that the way to the target is clear.
bool NavMesh::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask) {
    if (NavWorld* w = NavWorld::Current()) return w->Raycast(source, target, hit, areaMask);
    hit = NavMeshHit{};
    hit.position = source;
    return true;
}

bool NavMesh::RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result) {
    if (NavWorld* w = NavWorld::Current()) return w->RandomPoint(center, radius, areaMask, result);
    result = center;
    return false;
}

}  // namespace engine
