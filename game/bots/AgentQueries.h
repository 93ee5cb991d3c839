#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

// Questions both bot movers (the parkour bots' AgentController and the enemy bots'
// NavmeshAgentCControllerQv) ask of their navigation agent, answered one way for both.
namespace AgentQueries {

// Area mask of plain walkable ground (area 0).
inline constexpr int kWalkableMask = 1;

// The nearest mesh point of `areaMask` within `maxDistance` [m] of `position`. False (and
// `result` = `position`) when there is none: a failed sample is never reported as found.
bool ReachablePosition(const glm::vec3& position, float maxDistance, int areaMask, glm::vec3& result);
// Velocity length ÷ the agent's speed; 0 for an agent with no speed (never a division by zero).
float SpeedPercent(const engine::NavMeshAgent& agent);
// The distance from `self` to the agent's destination is below `range` [m].
bool IsNear(const engine::Transform& self, const engine::NavMeshAgent& agent, float range);
// The horizontal look rotation from `from` towards `to` (the vertical difference dropped);
// `fallback` when the two are straight above or below each other.
glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback);

}  // namespace AgentQueries
