#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/world/TransporterQv.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// A ship (a raft, a boat): berthed at its route's first point, it sails the route once at
// `speed` when the player boards, turning toward each next point, and waits at the end. Its own
// trigger is off while it sails so it cannot set off twice; the player's revive brings it back
// to the berth. A route needs two points and a speed above 0, else it is reported as an
// authoring error and the ship stays at its berth.
class ShipQv : public TransporterQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ResetPosition() override;
    void Go() override;
    // Sails the path (world positions) from its first point.
    void Move(const std::vector<glm::vec3>& path);
    bool CanSail() const;

    float speed = 0;          // [units/s]
    float rotationSpeed = 0;  // turning rate factor [1/s]
    std::vector<engine::Ref<engine::Transform>> movePoints;
    engine::Tween moveTween;
    glm::quat targetQ{1, 0, 0, 0};
    engine::Ref<engine::Collider> _collider;  // its own trigger

private:
    engine::Subscription onRevive_;
    std::vector<glm::vec3> path_;
};
