/*
 * Stateless helpers that put a navigation agent's speed, target and surroundings into simple
 * answers, with a defined result for the degenerate cases.
 */
#include "game/bots/AgentQueries.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace AgentQueries {

bool ReachablePosition(const glm::vec3& position, float maxDistance, int areaMask, glm::vec3& result) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(position, hit, maxDistance, areaMask)) {
        result = position;
        return false;
    }
    result = hit.position;
    return true;
}

float SpeedPercent(const engine::NavMeshAgent& agent) {
    // The negated comparison also catches a NaN speed, which `speed <= 0` would let through.
    if (!(agent.speed > 0)) return 0;
    return glm::length(agent.Velocity()) / agent.speed;
}

bool IsNear(const engine::Transform& self, const engine::NavMeshAgent& agent, float range) {
    return glm::distance(self.Position(), agent.Destination()) < range;
}

glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback) {
    glm::vec2 flat(to.x - from.x, to.z - from.z);
    if (glm::dot(flat, flat) < 1e-8f) return fallback;
    // The x difference comes first, so yaw 0 faces +z and a target straight along +x gives 90
    // degrees.
    return glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0, 1, 0));
}

}  // namespace AgentQueries
