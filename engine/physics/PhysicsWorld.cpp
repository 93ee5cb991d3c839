/*
 * Keeps a Bullet world in step with the game's colliders and rigid bodies, holding one proxy per
 * registered collider. Registration, body changes, scale changes and a collider's first move all
 * lead to Build, which discards the proxy's Bullet object and makes a new one from the component's
 * current state. Poses flow in through SyncTransforms, which compares transform versions in an
 * array kept parallel to the proxies, and flow out through WriteBackBodies. Step ties these
 * together in a fixed order: sync, kinematic velocities, simulation, write-back, then triggers.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Forwards Bullet's debug lines.
struct LineDrawer final : btIDebugDraw {
    // Points at the caller's function without owning it, and must be set before Bullet draws,
    // because drawLine dereferences it unchecked.
    const std::function<void(glm::vec3, glm::vec3, Color)>* line = nullptr;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        (*line)(ToGlm(from), ToGlm(to), Color(color.x(), color.y(), color.z()));
    }
    void drawContactPoint(const btVector3& p, const btVector3& n, btScalar, int,
                          const btVector3& color) override {
        drawLine(p, p + n * 0.1f, color);
    }
    void reportErrorWarning(const char* text) override { Log::Warning(Str("physics: ", text)); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }
    // Bullet reads these bits through getDebugMode to decide what to draw: here shape wireframes
    // and contact points.
    int mode_ = DBG_DrawWireframe | DBG_DrawContactPoints;
};

// Solid pairs get contacts; pairs with a trigger are tested by the trigger pass only.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Build marks triggers with CF_NO_CONTACT_RESPONSE, which makes hasContactResponse false.
    // Returning here skips Bullet's narrow phase for the pair, so it yields no contact points.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// --- life ------------------------------------------------------------------------------------

namespace {
PhysicsWorld* currentWorld = nullptr;  // the newest world: one runtime exists at a time
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      impl_(std::make_unique<PhysicsWorldImpl>()),
      queries_(*this, *impl_),
      triggers_(*this, *impl_),
      controllers_(*this, *impl_) {
    // All bits set: every layer collides with every other until SetLayerCollision clears a pair.
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u);
    // Bullet then refreshes bounding boxes of active objects only during a step, which spares the
    // sleeping static ones. SyncProxy therefore has to update the box itself when it moves an
    // object.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->filter.world = this;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->dispatcher.setNearCallback(&NearCallback);
    currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    // An older world destroyed after a newer one was made must not clear the newer one's entry.
    if (currentWorld == this) currentWorld = nullptr;
    // Proxies are destroyed before impl_ (reverse member order), so their objects must leave the
    // Bullet world here or it would be left with dangling pointers. Colliders and bodies can
    // outlive the world, so their pointers back into it are cleared too.
    for (auto& p : proxies_) {
        if (p->inWorld) impl_->world.removeCollisionObject(p->object.get());
        p->collider->proxy_ = nullptr;
        p->collider->world_ = nullptr;
        if (p->body) p->body->body_ = nullptr, p->body->rigid_ = nullptr, p->body->world_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return currentWorld;
}

// Counts only colliders Build accepted; a refused one keeps its proxy but is not in the world.
int PhysicsWorld::ColliderCount() const {
    int n = 0;
    for (auto& p : proxies_) n += p->inWorld ? 1 : 0;
    return n;
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    // A NaN or infinite value would spread into the velocities and poses of falling bodies.
    if (!Finite(gravity)) {
        Log::Warning("PhysicsWorld: non-finite gravity refused");
        return;
    }
    impl_->world.setGravity(ToBt(gravity));
    // Bullet's own setGravity passes the new value to active bodies only, so this loop also
    // reaches sleeping ones. Bodies with UseGravity off keep the zero gravity Build gave them.
    for (PhysicsProxy* p : bodies_) {
        if (auto* rb = btRigidBody::upcast(p->object.get()); rb && p->body->UseGravity())
            rb->setGravity(ToBt(gravity));
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        // Both rows change so the matrix stays symmetric and LayersCollide may be asked in either
        // order. For layers 3 and 5, row 3 changes bit 5 and row 5 changes bit 3.
        layerMatrix_[a] |= 1u << b, layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b), layerMatrix_[b] &= ~(1u << a);
    }
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    queries_.SetHitTriggersByDefault(settings.queriesHitTriggers);
    // Listed pairs are switched off; a pair that is not listed keeps its current setting.
    for (const LayerPair& pair : settings.ignoreCollisions) {
        int a = LayerMask::NameToLayer(pair.a), b = LayerMask::NameToLayer(pair.b);
        if (a < 0 || b < 0) {
            Log::Warning(Str("ProjectSettings/Physics: ignoreCollisions names an unknown layer ('", pair.a,
                             "', '", pair.b, "')"));
            continue;
        }
        SetLayerCollision(a, b, false);
    }
}

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.proxy_) return;
    auto proxy = std::make_unique<PhysicsProxy>();
    proxy->collider = &collider;
    proxy->transform = &collider.GetTransform();
    proxy->gameObject = &collider.GetGameObject();
    proxy->controller = dynamic_cast<CharacterController*>(&collider);
    proxy->index = proxies_.size();
    collider.proxy_ = proxy.get();
    collider.world_ = this;
    PhysicsProxy& p = *proxy;
    proxies_.push_back(std::move(proxy));
    // Starts one version behind, so the entry counts as stale until Build marks it synced. It must
    // exist before Build runs, because its index is the proxy's index.
    sync_.push_back({p.transform, p.transform->Version() - 1});
    // A Rigidbody is carried by one collider: the first solid, non-controller one to register
    // while the body is active and unclaimed. AttachBody covers the opposite order, where the body
    // arrives after its colliders.
    if (!collider.IsTrigger() && !p.controller) {
        if (auto* rb = collider.GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled() && !rb->body_) {
            p.body = rb;
            rb->body_ = &p;
            rb->world_ = this;
            bodies_.push_back(&p);
        }
    }
    Build(p);
}

void PhysicsWorld::Unregister(Collider& collider) {
    auto* p = collider.proxy_;
    if (!p) return;
    // The tracker is told while the proxy still exists, since the pop at the end frees it.
    triggers_.Forget(*p);
    if (p->inWorld) impl_->world.removeCollisionObject(p->object.get());
    if (p->body) {
        p->body->body_ = nullptr;
        p->body->rigid_ = nullptr;
        bodies_.erase(std::find(bodies_.begin(), bodies_.end(), p));
    }
    collider.proxy_ = nullptr;
    collider.world_ = nullptr;
    collider.shapeValid_ = false;
    size_t index = p->index;
    // Swap with the last entry and pop, so removal moves just one proxy. With five proxies,
    // removing index 1 puts the one from index 4 there and sets its index to 1. Both arrays must
    // be swapped alike, or versions would be compared against the wrong proxy.
    if (index + 1 != proxies_.size()) {
        std::swap(proxies_[index], proxies_.back());
        std::swap(sync_[index], sync_.back());
        proxies_[index]->index = index;
    }
    proxies_.pop_back();
    sync_.pop_back();
}

void PhysicsWorld::Rebuild(Collider& collider) {
    if (auto* p = collider.proxy_) Build(*p);
}

void PhysicsWorld::AttachBody(Rigidbody& body) {
    if (body.body_) return;
    for (Collider* c : body.GetGameObject().GetComponents<Collider>()) {
        auto* p = c->proxy_;
        // Passes over colliders that are unregistered, triggers, controllers or already carrying a
        // body; the first one left is rebuilt as a rigid body.
        if (!p || c->IsTrigger() || p->controller || p->body) continue;
        p->body = &body;
        body.body_ = p;
        body.world_ = this;
        bodies_.push_back(p);
        Build(*p);
        return;
    }
    // No collider yet: the first non-trigger collider that joins picks the body up.
}

void PhysicsWorld::DetachBody(Rigidbody& body) {
    auto* p = body.body_;
    if (!p) return;
    // Build destroys the Bullet body, so its velocities are saved in the component first and a
    // later attach can resume with them.
    if (auto* rb = btRigidBody::upcast(p->object.get())) {
        body.velocity_ = ToGlm(rb->getLinearVelocity());
        body.angularVelocity_ = ToGlm(rb->getAngularVelocity());
    }
    // Cleared before Build so that it makes a plain collision object. The proxy's moving flag
    // stays set, so the collider becomes kinematic rather than static.
    p->body = nullptr;
    body.body_ = nullptr;
    body.rigid_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), p));
    Build(*p);
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (auto* p = body.body_) {
        // The rebuild would lose the motion, so the velocities are stored here and Build gives
        // them back to a dynamic body.
        if (auto* rb = btRigidBody::upcast(p->object.get())) {
            body.velocity_ = ToGlm(rb->getLinearVelocity());
            body.angularVelocity_ = ToGlm(rb->getAngularVelocity());
        }
        Build(*p);
    }
}

// Replaces the proxy's Bullet shape and object from scratch. On a refusal the proxy stays
// registered but has no object and inWorld stays false.
void PhysicsWorld::Build(PhysicsProxy& p) {
    Collider& c = *p.collider;
    // Teardown runs from user to used: the world refers to the object, the object to the shape,
    // and a mesh shape to its vertex array.
    if (p.inWorld) impl_->world.removeCollisionObject(p.object.get());
    p.inWorld = false;
    c.shapeValid_ = false;
    if (p.body) p.body->rigid_ = nullptr;
    p.object.reset();
    p.shape.reset();
    p.meshArray.reset();

    ShapeDesc desc;
    std::string problem;
    // Controllers ignore scale and, further down, rotation: they stay upright at their authored
    // size.
    glm::vec3 scale = p.controller ? glm::vec3(1) : p.transform->LossyScale();
    // Sizes use the absolute scale, so mirrored objects work; mesh vertices and the centre offset
    // keep the sign.
    glm::vec3 s = glm::abs(scale);
    bool ok = c.Describe(desc, problem);
    if (ok && !Finite(c.Center())) ok = false, problem = "centre is not finite";
    if (ok && (!Finite(scale) || s.x < 1e-6f || s.y < 1e-6f || s.z < 1e-6f)) {
        ok = false,
        problem = Str("scale (", scale.x, ", ", scale.y, ", ", scale.z, ") is zero or not finite");
    }
    // Bullet's BVH triangle mesh works only for static or kinematic objects.
    if (ok && desc.kind == ShapeDesc::Kind::Mesh && p.body && !p.body->IsKinematic()) {
        ok = false, problem = "a triangle mesh cannot be a dynamic body (make the Rigidbody kinematic)";
    }
    p.scale = scale;
    // Also done for a collider refused below, so its entry does not stay stale.
    MarkSynced(p);
    if (!ok) {
        Log::Warning(Str(c.TypeName().empty() ? "Collider" : c.TypeName(), " on '", c.GetGameObject().Name(),
                         "': ", problem, "; it takes no part in physics"));
        return;
    }
    p.trigger = c.IsTrigger();
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: {
            glm::vec3 h = desc.halfExtents * s;
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            float minHalf = std::min({h.x, h.y, h.z});
            // The margin shrinks with thin boxes so it stays below the smallest half extent. A
            // solid box with smallest half extent 0.5 gets 0.04, one with 0.05 gets 0.01.
            box->setMargin(p.trigger ? std::min(kTriggerMargin, minHalf * 0.5f)
                                     : std::min(0.04f, minHalf * 0.2f));
            p.shape = std::move(box);
            break;
        }
        case ShapeDesc::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // becomes 1.5.
            p.shape = std::make_unique<btSphereShape>(desc.radius * std::max({s.x, s.y, s.z}));
            break;
        case ShapeDesc::Kind::Capsule: {
            int a = desc.axis;
            float r = desc.radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            // The described height includes both caps, while Bullet wants just the cylinder
            // between them. Height 2 with radius 0.5 leaves 1; height 0.5 with radius 0.5 would
            // give -0.5 and is clamped to 0, a sphere.
            float cyl = std::max(desc.height * s[a] - 2 * r, 0.0f);
            if (a == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            if (a == 1) p.shape = std::make_unique<btCapsuleShape>(r, cyl);
            if (a == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            break;
        }
        case ShapeDesc::Kind::Mesh: {
            // Bullet's vertex array keeps pointers instead of copying, so the scaled vertices and
            // the indices live in the proxy and must not be resized while the shape exists.
            p.meshVertices.clear();
            for (const glm::vec3& v : *desc.vertices) {
                p.meshVertices.insert(p.meshVertices.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
            }
            p.meshIndices = *desc.indices;
            p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(), 3 * sizeof(int),
                static_cast<int>(desc.vertices->size()), p.meshVertices.data(), 3 * sizeof(float));
            p.shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
            break;
        }
    }

    p.dynamic = p.body && !p.body->IsKinematic();
    // Once set, moving is not cleared here. The copy in the collider carries it over to a new
    // proxy, so a collider that moved before is not built as static again.
    p.moving = p.moving || c.moved_ || p.body || p.controller;
    c.moved_ = p.moving;
    if (p.body) {
        Rigidbody& rb = *p.body;
        btVector3 inertia(0, 0, 0);
        // Bullet treats mass 0 as not movable by forces, which suits a kinematic body.
        float mass = p.dynamic ? rb.Mass() : 0;
        if (p.dynamic) p.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setDamping(rb.drag_, rb.angularDrag_);
        uint32_t k = rb.Constraints();
        // A frozen axis gets factor 0, which cancels the effect of forces and impulses along it.
        body->setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1,
                                        k & kFreezePositionZ ? 0 : 1));
        body->setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1,
                                         k & kFreezeRotationZ ? 0 : 1));
        if (!rb.UseGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.rigid_ = body.get();
        p.object = std::move(body);
    } else {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setCollisionShape(p.shape.get());
    }
    btCollisionObject& o = *p.object;
    o.setUserPointer(&p);
    o.setFriction(c.Material().friction);
    o.setRestitution(c.Material().bounciness);
    // New Bullet objects may start out flagged static, so both flags are cleared before the right
    // one is chosen.
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!p.dynamic)
        flags |= p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);

    glm::quat rot = p.controller ? glm::quat(1, 0, 0, 0) : p.transform->Rotation();
    // The centre is in local space, so it is scaled and then rotated. Centre (1, 0, 0) at scale 2,
    // turned 90 degrees about y, lies at (0, 0, -2) from the transform.
    glm::vec3 pos = p.transform->Position() + rot * (c.Center() * (p.controller ? glm::vec3(1) : scale));
    o.setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
    // Keeps the new object from seeming to have travelled from its default pose.
    o.setInterpolationWorldTransform(o.getWorldTransform());
    p.stepPosition = pos;
    MarkSynced(p);

    int mask;
    // Trigger is tested first, so a trigger gets a trigger group whatever else is true of it.
    if (p.trigger) {
        p.group = p.moving ? kTriggerMoving : kTriggerStatic;
        mask = p.moving ? kMaskTriggerMoving : kMaskTriggerStatic;
    } else if (p.dynamic) {
        p.group = kDynamic, mask = kMaskDynamic;
    } else {
        p.group = p.moving ? kSolidMoving : kSolidStatic;
        mask = p.moving ? kMaskSolidMoving : kMaskSolidStatic;
    }
    if (auto* rb = btRigidBody::upcast(&o)) {
        impl_->world.addRigidBody(rb, p.group, mask);
        if (p.dynamic) {
            rb->setLinearVelocity(ToBt(p.body->velocity_));
            rb->setAngularVelocity(ToBt(p.body->angularVelocity_));
            if (!p.body->UseGravity()) rb->setGravity(btVector3(0, 0, 0));
        }
    } else {
        impl_->world.addCollisionObject(&o, p.group, mask);
    }
    // Moving objects without dynamics must not fall asleep, while static ones start asleep and
    // cost no box updates in a step.
    if (p.moving && !p.dynamic) o.forceActivationState(DISABLE_DEACTIVATION);
    if (!p.moving) o.forceActivationState(ISLAND_SLEEPING);
    if (p.dynamic) o.activate(true);
    p.inWorld = true;
    c.shapeValid_ = true;
}

// --- stepping ------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Nothing moved anywhere since the last sync (and no collider joined): nothing to do.
    if (Transform::ChangeCount() == syncedChangeCount_ && sync_.size() == syncedCount_) return;
    // Recorded before the scan, so a change made during it would cause another scan next time.
    syncedChangeCount_ = Transform::ChangeCount();
    syncedCount_ = sync_.size();
    const size_t n = sync_.size();
    const SyncEntry* entries = sync_.data();
    for (size_t i = 0; i < n; ++i) {
        if (entries[i].transform->Version() != entries[i].version) {
            SyncProxy(*proxies_[i]);
            entries = sync_.data();  // a rebuild does not resize, but stay safe
        }
    }
}

void PhysicsWorld::SyncProxy(PhysicsProxy& p) {
    if (!p.inWorld) {
        MarkSynced(p);
        return;
    }
    // Scale is baked into the shape and the static or kinematic choice into flags and group, so a
    // change in either needs Build. Controllers skip both checks, being built at scale 1 and as
    // moving.
    if (!p.controller) {
        glm::vec3 scale = p.transform->LossyScale();
        if (glm::any(glm::greaterThan(glm::abs(scale - p.scale), glm::vec3(1e-6f)))) {
            Build(p);
            return;
        }
        if (!p.moving) {
            // A collider that moves is treated as a kinematic one from now on.
            p.moving = true;
            Build(p);
            return;
        }
    }
    glm::quat rot = p.controller ? glm::quat(1, 0, 0, 0) : p.transform->Rotation();
    glm::vec3 pos =
        p.transform->Position() + rot * (p.collider->Center() * (p.controller ? glm::vec3(1) : p.scale));
    btCollisionObject& o = *p.object;
    o.setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
    if (auto* rb = btRigidBody::upcast(&o)) {
        // A moved dynamic body is woken, since a sleeping one would ignore its new surroundings.
        // Its velocity is kept.
        if (p.dynamic) {
            rb->setInterpolationWorldTransform(o.getWorldTransform());
            rb->activate(true);
        }
    }
    // Queries may run before the next step, so the broadphase box has to match the new pose now.
    impl_->world.updateSingleAabb(&o);
    MarkSynced(p);
}

void PhysicsWorld::Step(float dt) {
    // Written this way round to reject NaN as well as zero and negative values; dt is a divisor
    // below.
    if (!(dt > 0)) return;
    SyncTransforms();
    // Kinematic bodies carry the velocity of their last step's move, so what they push moves along.
    for (PhysicsProxy* p : bodies_) {
        auto* rb = btRigidBody::upcast(p->object.get());
        if (!rb || p->dynamic || !p->inWorld) continue;
        glm::vec3 pos = ToGlm(rb->getWorldTransform().getOrigin());
        // A move of 0.1 units in a step of 0.02 seconds gives 5 units per second; a body that did
        // not move gets zero.
        rb->setLinearVelocity(ToBt((pos - p->stepPosition) / dt));
        p->stepPosition = pos;
    }
    // With zero substeps Bullet advances exactly dt once, without accumulating or interpolating
    // time.
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBackBodies();
    // Runs last, so trigger handlers see the written-back poses and no loop over the bodies is
    // under way when they destroy objects.
    triggers_.Update();
}

void PhysicsWorld::WriteBackBodies() {
    for (PhysicsProxy* p : bodies_) {
        auto* rb = btRigidBody::upcast(p->object.get());
        if (!rb || !p->inWorld) continue;
        if (!p->dynamic || !rb->isActive()) continue;
        const btTransform& t = rb->getWorldTransform();
        glm::quat rot = ToGlm(t.getRotation());
        // Undoes the centre offset Build applied: an unrotated body at (5, 1, 0) with centre (0,
        // 1, 0) and scale 1 puts the transform at (5, 0, 0).
        glm::vec3 pos = ToGlm(t.getOrigin()) - rot * (p->collider->Center() * p->scale);
        p->transform->SetPositionAndRotation(pos, rot);
        // Without this the next sync would take the simulation's own result for an outside move
        // and wake the body each step, so it could not fall asleep.
        MarkSynced(*p);
    }
}

void PhysicsWorld::DebugDraw(const std::function<void(glm::vec3 a, glm::vec3 b, Color c)>& line) {
    if (!line) return;
    SyncTransforms();
    LineDrawer drawer;
    drawer.line = &line;
    impl_->world.setDebugDrawer(&drawer);
    impl_->world.debugDrawWorld();
    // The drawer lives on this stack frame, so Bullet must not keep its address.
    impl_->world.setDebugDrawer(nullptr);
}

}  // namespace engine
