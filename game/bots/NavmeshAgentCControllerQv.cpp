/*
 * Passes movement orders to a navigation agent and answers questions about its progress. Position,
 * destination and random-walk orders need an agent that is present and enabled, so Active(true)
 * has to come before them. The queries work without an agent too, giving false or 0.
 */
#include "game/bots/NavmeshAgentCControllerQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/bots/AgentQueries.h"

void NavmeshAgentCControllerQv::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("walkRadius", walkRadius);
}

void NavmeshAgentCControllerQv::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (agent) agent->SetEnabled(false);
}

bool NavmeshAgentCControllerQv::IsReachTarget() const {
    return agent && AgentQueries::IsNear(GetTransform(), *agent, 0.5f);
}

bool NavmeshAgentCControllerQv::IsMoving() const {
    return agent && glm::length(agent->Velocity()) > 0.01f;
}

float NavmeshAgentCControllerQv::SpeedPercent() const {
    return agent ? AgentQueries::SpeedPercent(*agent) : 0.0f;
}

void NavmeshAgentCControllerQv::SetPosition(const glm::vec3& point) {
    if (!agent || !agent->Enabled()) return;
    agent->Warp(point);
    agent->SetVelocity(glm::vec3(0));
}

void NavmeshAgentCControllerQv::SetDestination(const glm::vec3& position) {
    if (agent && agent->Enabled()) agent->SetDestination(position);
}

// The offset reaches up to walkRadius and the mesh search around it reaches walkRadius again, so
// with the default 5 the target can lie up to 10 m away.
void NavmeshAgentCControllerQv::RandomMove() {
    if (!agent || !agent->Enabled()) return;
    const glm::vec3 offset = engine::Random::Global().InsideUnitSphere() * walkRadius;
    glm::vec3 target;
    if (GetReachablePosition(GetTransform().Position() + offset, target)) agent->SetDestination(target);
}

bool NavmeshAgentCControllerQv::GetReachablePosition(const glm::vec3& position, glm::vec3& result) const {
    return AgentQueries::ReachablePosition(position, walkRadius, AgentQueries::kWalkableMask, result);
}

float NavmeshAgentCControllerQv::InteractionRange() const {
    return (agent ? agent->stoppingDistance : 0.0f) + 3.0f;
}

void NavmeshAgentCControllerQv::Active(bool active) {
    isActivated_ = active;
    if (agent) agent->SetEnabled(active);
}

// Unlike the movement orders this also works while the agent is disabled, so a speed can be set
// before Active(true).
void NavmeshAgentCControllerQv::SetSpeed(float speed) {
    if (agent) agent->speed = speed;
}
