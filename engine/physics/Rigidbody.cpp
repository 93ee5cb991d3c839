/*
 * Keeps a body's settings and velocities on the component and hands changes on to the physics
 * world. Setters store their value first and then call Changed, which reaches the world only while
 * a collider record is attached. Velocities, forces and wake calls go straight to the Bullet body
 * behind rigid_; without one, velocities are kept in the component and forces are dropped.
 * OnEnable sets world_, while body_ and rigid_ are not assigned here, so the code tests them for
 * null before use.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
}  // namespace

// The header holds the body as void* and so needs no Bullet types. The cast is valid only if
// rigid_ was stored from a btRigidBody pointer; null passes through as null.
static btRigidBody* BodyOf(void* rigid) {
    return static_cast<btRigidBody*>(rigid);
}

// A component destroyed while attached must detach, or the collider's record would keep pointing
// at it. world_ is a raw pointer, so the world has to be alive whenever body_ is set.
Rigidbody::~Rigidbody() {
    if (world_ && body_) world_->DetachBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = GetGameObject().GetRuntime().Get<PhysicsWorld>()) {
        world_ = world;
        world->AttachBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_ && body_) world_->DetachBody(*this);
}

void Rigidbody::Changed() {
    if (world_ && body_) world_->BodyChanged(*this);
}

// Zero, negative, infinite and NaN masses are refused and the old mass stays in force.
void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Warning(Str("Rigidbody on '", GetGameObject().Name(), "': mass ", mass,
                         " must be positive; kept ", mass_));
        return;
    }
    mass_ = mass;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    if (std::isfinite(drag) && drag >= 0) drag_ = drag;
    Changed();
}

// The mask and the six flags hold the same facts and must change together, because Fields rebuilds
// the mask from the flags. For example 10 (2 + 8) sets freezePositionY_ and freezeRotationX_.
void Rigidbody::SetConstraints(uint32_t constraints) {
    constraints_ = constraints;
    freezePositionX_ = constraints & kFreezePositionX, freezePositionY_ = constraints & kFreezePositionY;
    freezePositionZ_ = constraints & kFreezePositionZ, freezeRotationX_ = constraints & kFreezeRotationX;
    freezeRotationY_ = constraints & kFreezeRotationY, freezeRotationZ_ = constraints & kFreezeRotationZ;
    Changed();
}

// The simulation changes the live velocity without updating velocity_, so the Bullet body is asked
// first.
glm::vec3 Rigidbody::Velocity() const {
    if (btRigidBody* rb = BodyOf(rigid_)) return ToGlm(rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!Finite(v)) return;
    velocity_ = v;
    if (btRigidBody* rb = BodyOf(rigid_)) {
        rb->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so a new velocity needs the wake-up to take
        // effect.
        rb->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* rb = BodyOf(rigid_)) return ToGlm(rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!Finite(w)) return;
    angularVelocity_ = w;
    if (btRigidBody* rb = BodyOf(rigid_)) {
        rb->setAngularVelocity(ToBt(w));
        rb->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* rb = BodyOf(rigid_);
    if (!Finite(force) || isKinematic_ || !rb) return;
    rb->activate(true);
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying here cancels it: 3 units/s² on mass 2
            // is applied as force 6.
            rb->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity does not apply the linear factor itself, unlike the force and
            // impulse calls. With a factor of (1, 0, 1), a change of (2, 5, 0) adds only (2, 0,
            // 0).
            rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(force) * rb->getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* rb = BodyOf(rigid_);
    if (!Finite(torque) || isKinematic_ || !rb) return;
    rb->activate(true);
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            rb->applyTorque(ToBt(torque * mass_));
            break;
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(torque) * rb->getAngularFactor());
            break;
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = BodyOf(rigid_)) rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* rb = BodyOf(rigid_);
    return rb && !isKinematic_ && !rb->isActive();
}

void Rigidbody::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("mass", mass_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("freezePositionX", freezePositionX_);
    v("freezePositionY", freezePositionY_);
    v("freezePositionZ", freezePositionZ_);
    v("freezeRotationX", freezeRotationX_);
    v("freezeRotationY", freezeRotationY_);
    v("freezeRotationZ", freezeRotationZ_);
    // The visitor may have written the flags, so the mask is derived again after the last of them.
    constraints_ = (freezePositionX_ ? kFreezePositionX : 0u) | (freezePositionY_ ? kFreezePositionY : 0u) |
                   (freezePositionZ_ ? kFreezePositionZ : 0u) | (freezeRotationX_ ? kFreezeRotationX : 0u) |
                   (freezeRotationY_ ? kFreezeRotationY : 0u) | (freezeRotationZ_ ? kFreezeRotationZ : 0u);
}

}  // namespace engine
