#pragma once

#include <glm/glm.hpp>

namespace engine {

class CharacterController;
class Collider;
class PhysicsWorld;
struct PhysicsWorldImpl;

// The collision tests a CharacterController's Move is built from, against one PhysicsWorld
// (which owns it). They see only solids on layers that collide with the controller's, never the
// controller itself nor triggers. Positions are capsule centres in world units. A controller
// that is not in the world hits nothing and is not moved.
class ControllerCollision {
public:
    // What a sweep or ray met.
    struct Hit {
        float fraction = 1;  // of the asked move or ray [0, 1]
        glm::vec3 normal{0};
        glm::vec3 point{0};
        Collider* collider = nullptr;
    };

    ControllerCollision(PhysicsWorld& world, PhysicsWorldImpl& impl) : world_(world), impl_(impl) {}
    ControllerCollision(const ControllerCollision&) = delete;
    ControllerCollision& operator=(const ControllerCollision&) = delete;

    // Sweeps the capsule from `from` to `to`, stopping where it keeps the skin width from the
    // surface met; false if the whole move is free. As a ground probe, of hits at the same
    // distance the one facing most upwards wins (a floor beats the step edge beside it).
    bool Sweep(CharacterController& controller, const glm::vec3& from, const glm::vec3& to, bool groundProbe,
               Hit& result);
    // Pushes a capsule at `position` out of what it is inside (a few passes), places the
    // controller there and returns it; `pushed` says whether it had to move.
    glm::vec3 Recover(CharacterController& controller, const glm::vec3& position, bool& pushed);
    // Closest solid on the segment `from` → `to`, for probing the surface beside a contact.
    bool Ray(CharacterController& controller, const glm::vec3& from, const glm::vec3& to, Hit& result);
    // Puts the controller's capsule at `center` in the world now (it is already synced there).
    void Place(CharacterController& controller, const glm::vec3& center);

private:
    PhysicsWorld& world_;
    PhysicsWorldImpl& impl_;
};

}  // namespace engine
