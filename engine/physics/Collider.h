#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class GameObject;
class PhysicsWorld;
struct PhysicsProxy;

// Surface response of a collider: friction [0, 1+] and bounciness [0, 1].
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0;
    void Fields(FieldVisitor& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
};

// What a collider's shape is, in the object's local axes before scale; the world scales it.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};                       // box
    float radius = 0.5f;                               // sphere, capsule
    float height = 2;                                  // capsule, end to end (at least 2 × radius)
    int axis = 1;                                      // capsule: 0 = X, 1 = Y, 2 = Z
    const std::vector<glm::vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;         // mesh, three per triangle
};

// Base of every collision shape on a GameObject. A collider joins the runtime's physics world
// while it is enabled and its object is active, and leaves it (and its trigger pairs, without
// exit calls) when disabled, deactivated or destroyed. It follows its transform: moves made by
// code, tweens or parents are picked up before each physics step and before every query.
// A trigger (isTrigger) blocks nothing and reports overlaps to the components of both objects
// (OnTriggerEnter/Stay/Exit, once per physics step) with anything that moves: rigid bodies,
// character controllers and colliders whose transform has changed since they joined. Two
// colliders that have never moved are not tested against each other.
// Bad shape values (zero or negative sizes, non-finite numbers, empty meshes) log one line
// naming the object and leave a collider that takes part in nothing.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in local axes (scaled with the object).
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const PhysicMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);
    // True while the collider is in the world with a usable shape.
    bool InWorld() const { return proxy_ != nullptr && shapeValid_; }

    // The shape in local axes, or false (with `problem` set) when its values are unusable.
    virtual bool Describe(ShapeDesc& out, std::string& problem) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

protected:
    Collider() = default;
    // Call after a shape value changed so the world rebuilds the shape.
    void ShapeChanged();
    // The world this collider is in, or null while it is out (disabled or bad shape).
    PhysicsWorld* World() const { return InWorld() ? world_ : nullptr; }

private:
    friend class PhysicsWorld;
    // The world's record while registered, else null; for the world's parts (queries, trigger
    // tracking, controller collision). Opaque outside engine/physics.
    friend PhysicsProxy* ProxyOf(const Collider& collider) { return collider.proxy_; }
    bool isTrigger_ = false;
    glm::vec3 center_{0};
    PhysicMaterial material_;
    PhysicsProxy* proxy_ = nullptr;  // the world's record while registered
    PhysicsWorld* world_ = nullptr;
    bool shapeValid_ = false;
    bool moved_ = false;  // has moved since it first joined: kept as a kinematic object from then on
};

}  // namespace engine
