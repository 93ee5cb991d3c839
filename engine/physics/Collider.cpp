/*
 * Ties a collider's lifetime and edits to the physics world: enabling registers it, disabling or
 * destruction unregisters it, and the setters rebuild its shape only while world_ is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // The derived part is already destroyed here, so Unregister must not reach the pure virtual
    // Describe.
    if (world_) world_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->Rebuild(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = GetGameObject().GetRuntime().Get<PhysicsWorld>()) world->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("isTrigger", isTrigger_);
    v("center", center_);
    v("material", material_);
}

}  // namespace engine
