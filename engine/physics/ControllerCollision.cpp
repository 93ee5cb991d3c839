/*
 * Answers a controller's sweep, overlap and ray tests with Bullet and keeps its capsule's place in
 * the world up to date. Each test looks up the controller's proxy, gives a callback a filter built
 * from that proxy's object and layer, and turns what the callback kept into a Hit or a position.
 * Sweep and Ray leave the capsule where it is and report fractions of the asked segment. Recover
 * moves the capsule while testing and finishes through Place, which refreshes its bounds in the
 * broadphase.
 */
#include "engine/physics/ControllerCollision.h"

#include <algorithm>

#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/FastRay.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Solids on colliding layers, never the controller itself.
struct ControllerFilter {
    const PhysicsWorld* world = nullptr;
    const btCollisionObject* self = nullptr;
    int layer = 0;
    bool Accept(const btBroadphaseProxy* proxy) const {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self || !object->hasContactResponse()) return false;
        auto* p = ProxyOf(object);
        // An accepted object has a proxy, so the code that reads a hit's collider can use ProxyOf
        // without a null check.
        return p && world->LayersCollide(layer, p->Layer());
    }
};

// As a ground probe it keeps, among hits at (nearly) the same fraction, the one whose normal
// points most upwards, so a step edge next to a floor does not win a tie.
struct ControllerSweep final : btCollisionWorld::ClosestConvexResultCallback {
    ControllerFilter filter;
    bool groundProbe = false;
    float best = 1;
    ControllerSweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (!groundProbe) return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        // The tie rule compares heights of normals, so a normal given in the object's own axes
        // must first be turned into world axes.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        constexpr float tie = 1e-3f;
        // The first hit is taken without comparing normals, as none is stored yet. With best at
        // 0.400, a hit at 0.4005 wins only if its normal points further up, and best stays 0.400.
        bool better =
            r.m_hitFraction < best - tie ||
            (r.m_hitFraction <= best + tie && (!m_hitCollisionObject || n.y() > m_hitNormalWorld.y()));
        if (better) {
            best = std::min(best, r.m_hitFraction);
            m_hitCollisionObject = r.m_hitCollisionObject;
            m_hitNormalWorld = n;
            m_hitPointWorld = r.m_hitPointLocal;
        }
        // Bullet drops hits beyond this fraction, so it is kept one tie past the best; otherwise a
        // slightly farther floor would never be offered.
        m_closestHitFraction = std::min(1.0f, best + tie);
        return m_closestHitFraction;
    }
};

// The deepest contact of the capsule and the direction that pushes it out.
struct ControllerContacts final : btCollisionWorld::ContactResultCallback {
    ControllerFilter filter;
    // Contacts no deeper than kPenetration are ignored and leave the push at zero.
    float deepest = -kPenetration;
    btVector3 push{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // Bullet's normal points from B towards A, so it is negated when the controller is B.
            push = w0->getCollisionObject() == filter.self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

struct ControllerRay final : btCollisionWorld::ClosestRayResultCallback {
    ControllerFilter filter;
    ControllerRay(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

}  // namespace

bool ControllerCollision::Sweep(CharacterController& controller, const glm::vec3& from, const glm::vec3& to,
                                bool groundProbe, Hit& result) {
    PhysicsProxy* p = ProxyOf(controller);
    float len = glm::length(to - from);
    if (!p || !p->inWorld || len < 1e-7f) return false;
    // Sweep a little further than asked, then stop where the gap to the surface's plane is the
    // skin width: a surface just past the end of the move still keeps its distance.
    glm::vec3 dir = (to - from) / len;
    float skin = controller.SkinWidth();
    // Keeping the skin takes skin / approach along the path, which fits in five skins while
    // approach, the sine of the angle to the surface, is at least 0.2.
    float reach = len + 5 * skin;  // keeps the skin against walls met at 12° or more
    glm::vec3 end = from + dir * reach;
    ControllerSweep cb(ToBt(from), ToBt(end));
    cb.filter = {&world_, p->object.get(), p->Layer()};
    cb.groundProbe = groundProbe;
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(end));
    if (p->shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
        static_cast<const btCapsuleShape*>(p->shape.get())->getUpAxis() == 1) {
        // Upright boxes, the bulk of a level, are met exactly and cheaply; the rest as Bullet does.
        CapsuleSweep sweep(*static_cast<const btCapsuleShape*>(p->shape.get()), ToBt(from), ToBt(end), cb);
        sweep.Run(impl_.broadphase);
    } else {
        impl_.world.convexSweepTest(static_cast<btConvexShape*>(p->shape.get()), a, b, cb, 0);
    }
    if (!cb.hasHit()) return false;
    // A ground probe's closest fraction carries the added tie, so the true one is read from best.
    float fraction = groundProbe ? cb.best : cb.m_closestHitFraction;
    result.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    result.point = ToGlm(cb.m_hitPointWorld);
    result.collider = ProxyOf(cb.m_hitCollisionObject)->collider;
    float distance = fraction * reach;
    float approach = -glm::dot(dir, result.normal);
    // Nearly parallel or receding motion is left alone, since dividing by a tiny approach would
    // throw the distance far back.
    if (approach > 1e-3f) distance -= skin / approach;
    // With len 1 and skin 0.02 the reach is 1.1. A head-on hit at 0.95 gives 1.045 - 0.02 = 1.025,
    // a free move; at 0.9 it gives 0.97, a hit. The result is already partly written on a false
    // return, so go by the return value.
    if (distance >= len) return false;
    // A capsule already closer than the skin gets fraction 0, not a backward move.
    result.fraction = std::max(0.0f, distance) / len;
    return true;
}

glm::vec3 ControllerCollision::Recover(CharacterController& controller, const glm::vec3& position,
                                       bool& pushed) {
    pushed = false;
    PhysicsProxy* p = ProxyOf(controller);
    if (!p || !p->inWorld) return position;
    glm::vec3 pos = position;
    btCollisionObject& o = *p->object;
    // Each pass undoes only the deepest contact, and that push may press the capsule into
    // something else, hence the repeats.
    for (int i = 0; i < 4; ++i) {
        // contactTest reads the object's own transform, so the trial position must be set first.
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        ControllerContacts cb;
        cb.filter = {&world_, &o, p->Layer()};
        impl_.world.contactTest(&o, cb);
        if (cb.deepest >= -kPenetration) break;
        glm::vec3 n = ToGlm(cb.push);
        if (!Finite(n) || glm::length(n) < 1e-6f) break;
        // Moves by the depth plus kPenetration, to end slightly clear of the surface and not just
        // touching it.
        pos += glm::normalize(n) * (-cb.deepest + kPenetration);
        pushed = true;
    }
    // Needed even without a push: the loop sets only the transform, and a push in the last pass
    // has not reached the object yet.
    Place(controller, pos);
    return pos;
}

bool ControllerCollision::Ray(CharacterController& controller, const glm::vec3& from, const glm::vec3& to,
                              Hit& result) {
    PhysicsProxy* p = ProxyOf(controller);
    if (!p || !p->inWorld) return false;
    ControllerRay cb(ToBt(from), ToBt(to));
    cb.filter = {&world_, p->object.get(), p->Layer()};
    FastRay ray(cb, ToBt(from), ToBt(to));
    // The broadphase offers candidates to FastRay, which records the closest accepted hit in cb;
    // no skin is taken off its fraction.
    impl_.broadphase.rayTest(ToBt(from), ToBt(to), ray);
    if (!cb.hasHit()) return false;
    result.fraction = cb.m_closestHitFraction;
    result.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    result.point = ToGlm(cb.m_hitPointWorld);
    result.collider = ProxyOf(cb.m_collisionObject)->collider;
    return true;
}

void ControllerCollision::Place(CharacterController& controller, const glm::vec3& center) {
    PhysicsProxy* p = ProxyOf(controller);
    if (!p || !p->inWorld) return;
    p->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // Without this the broadphase would keep finding the capsule at its old bounds.
    impl_.world.updateSingleAabb(p->object.get());
    world_.MarkSynced(*p);
}

}  // namespace engine
