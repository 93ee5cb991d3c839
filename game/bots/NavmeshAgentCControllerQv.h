#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
}

// Moves an enemy bot over the navigation mesh. The agent on the same object is disabled when the
// object is created, so the bot stands still until Active(true); every order is ignored while
// the agent is off.
class NavmeshAgentCControllerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    bool isActivated() const { return isActivated_; }
    // The distance to the agent's destination is below 0.5 m.
    bool IsReachTarget() const;
    // The agent moves faster than 0.01 m/s.
    bool IsMoving() const;
    // Velocity ÷ the agent's speed (0 with no speed).
    float SpeedPercent() const;
    engine::NavMeshAgent* Agent() const { return agent.Get(); }

    // Warps the agent to `point` and stops it.
    virtual void SetPosition(const glm::vec3& point);
    void SetDestination(const glm::vec3& position);
    // Heads for a random mesh point within walkRadius; keeps the old destination when none is
    // found.
    void RandomMove();
    // The nearest walkable mesh point within walkRadius of `position`; false (and `result` =
    // `position`) when there is none.
    bool GetReachablePosition(const glm::vec3& position, glm::vec3& result) const;
    // The agent's stopping distance + 3 [m].
    float InteractionRange() const;
    void Active(bool active);
    void SetSpeed(float speed);

    float walkRadius = 5;  // [m] random walks and snapping points onto the mesh
    engine::Ref<engine::NavMeshAgent> agent;

private:
    bool isActivated_ = false;
};
