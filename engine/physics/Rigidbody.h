#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class PhysicsWorld;
struct PhysicsProxy;

enum class ForceMode {
    Force,           // [mass·units/s²], applied over the next step
    Acceleration,    // [units/s²], applied over the next step, ignores mass
    Impulse,         // [mass·units/s], changes velocity at once
    VelocityChange,  // [units/s], changes velocity at once, ignores mass
};

// Axes a body may not move along or turn about (bit flags).
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = 7u,
    kFreezeRotation = 7u << 3,
};

// Makes the first non-trigger collider on the same object a simulated body. Dynamic bodies are
// moved by the world and their pose is written back to the transform after each physics step;
// kinematic bodies follow their transform and push dynamic ones. Until a collider is enabled on
// the object it does nothing (velocities set meanwhile are kept for it). Velocities are in world
// units per second.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);  // [> 0]
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    uint32_t Constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const;  // [rad/s]
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Dynamic bodies at rest may sleep; these wake or query them.
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class PhysicsWorld;
    void Changed();
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = kFreezeNone;
    bool freezePositionX_ = false, freezePositionY_ = false, freezePositionZ_ = false;
    bool freezeRotationX_ = false, freezeRotationY_ = false, freezeRotationZ_ = false;
    // Kept while not attached to a body, applied when it attaches.
    glm::vec3 velocity_{0};
    glm::vec3 angularVelocity_{0};
    PhysicsProxy* body_ = nullptr;  // the world's record of the attached collider
    void* rigid_ = nullptr;         // the simulated body, while in the world
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
