#pragma once

// The Bullet side of PhysicsWorld and the record the world keeps per collider, shared by the
// world's parts (queries, trigger tracking, controller collision). Only sources inside
// engine/physics include this header; everything outside sees PhysicsWorld.h alone.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

// Broadphase groups. Only pairs that can matter are formed: solids touch dynamic bodies, and
// triggers meet anything when at least one side moves. Queries use their own filters.
constexpr int kSolidStatic = 1;
constexpr int kSolidMoving = 2;
constexpr int kDynamic = 4;
constexpr int kTriggerStatic = 8;
constexpr int kTriggerMoving = 16;
constexpr int kMaskSolidStatic = kDynamic | kTriggerMoving;
constexpr int kMaskSolidMoving = kDynamic | kTriggerStatic | kTriggerMoving;
constexpr int kMaskDynamic = kSolidStatic | kSolidMoving | kDynamic | kTriggerStatic | kTriggerMoving;
constexpr int kMaskTriggerStatic = kSolidMoving | kDynamic | kTriggerMoving;
constexpr int kMaskTriggerMoving = kSolidStatic | kSolidMoving | kDynamic | kTriggerStatic | kTriggerMoving;

constexpr float kTouchDistance = 1e-4f;   // contact distance that still counts as overlapping
constexpr float kPenetration = 1e-3f;     // deeper than this is "inside"
constexpr float kTriggerMargin = 0.001f;  // keeps trigger box corners sharp

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The world's record of one registered collider and the Bullet objects built for it. Owned by
// the world from Register to Unregister; the collision object's user pointer points back here.
struct PhysicsProxy {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    CharacterController* controller = nullptr;
    Rigidbody* body = nullptr;  // set when this collider is the body's shape
    glm::vec3 scale{1};
    glm::vec3 stepPosition{0};  // kinematic bodies: where the last step saw them
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool trigger = false;
    bool moving = false;  // moved since it joined, or a body or controller
    bool dynamic = false;
    int group = 0;
    size_t index = 0;  // place in the world's proxy and sync tables

    int Layer() const { return gameObject->Layer(); }
};

// The record behind a Bullet object, or null for one that is not ours (a query's probe).
inline PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

// Keeps layer pairs that the matrix turns off from ever forming broadphase pairs.
struct LayerFilter final : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        auto* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && world->LayersCollide(a->Layer(), b->Layer());
    }
};

// The Bullet objects of one world. Member order is construction order: the dynamics world
// needs the other four.
struct PhysicsWorldImpl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
};

// Inline because the controller's placement marks its proxy too, once or twice per Move.
inline void PhysicsWorld::MarkSynced(PhysicsProxy& p) {
    sync_[p.index].version = p.transform->Version();
}

}  // namespace engine
