#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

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

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Rotation taking +Y onto `axis` (unit length).
glm::quat YTo(const glm::vec3& axis) {
    glm::vec3 y(0, 1, 0);
    float d = glm::dot(y, axis);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.99999f) return glm::quat(0, 1, 0, 0);
    glm::vec3 c = glm::cross(y, axis);
    return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}

}  // namespace

struct PhysicsWorld::Proxy {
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
    size_t index = 0;

    int Layer() const { return gameObject->Layer(); }
};

static PhysicsWorld::Proxy* ProxyOf(const btCollisionObject* object);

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

// Forwards Bullet's debug lines.
struct LineDrawer final : btIDebugDraw {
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
    int mode_ = DBG_DrawWireframe | DBG_DrawContactPoints;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    std::vector<Proxy*> bodies;                  // proxies with an attached Rigidbody
    std::vector<const btCollisionObject*> skip;  // start-inside exclusions of the current cast
    struct Event {
        int kind;  // 0 enter, 1 stay, 2 exit
        Ref<Collider> a, b;
    };
    std::vector<Event> events;

    // Solid pairs get contacts; pairs with a trigger are tested by the trigger pass only.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse()) return;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
};

static PhysicsWorld::Proxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsWorld::Proxy*>(object->getUserPointer()) : nullptr;
}

namespace {

// Accepts objects for a query: layer in the mask, triggers by rule, not excluded.
struct QueryFilter {
    int layerMask = -1;
    bool hitTriggers = true;
    const std::vector<const btCollisionObject*>* skip = nullptr;

    bool Accept(const btBroadphaseProxy* proxy) const {
        // The broadphase group says "trigger" without touching the object.
        if (!hitTriggers && (proxy->m_collisionFilterGroup & (kTriggerStatic | kTriggerMoving))) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (layerMask != -1) {
            auto* p = ProxyOf(object);
            if (!p || !LayerMask::Contains(layerMask, p->gameObject->Layer())) return false;
        }
        if (skip && std::find(skip->begin(), skip->end(), object) != skip->end()) return false;
        return object->getUserPointer() != nullptr;
    }
};

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    ClosestRay(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length = 0;
    std::vector<RaycastHit>* hits = nullptr;
    AllRay() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = glm::normalize(ToGlm(n));
        hit.distance = r.m_hitFraction * length;
        hit.collider = ProxyOf(r.m_collisionObject)->collider;
        hits->push_back(hit);
        return m_closestHitFraction;  // keep collecting
    }
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    ClosestSweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

struct AllSweep final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0;
    std::vector<RaycastHit>* hits = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = ToGlm(r.m_hitPointLocal);
        hit.normal = glm::normalize(ToGlm(n));
        hit.distance = r.m_hitFraction * length;
        hit.collider = ProxyOf(r.m_hitCollisionObject)->collider;
        hits->push_back(hit);
        return m_closestHitFraction;
    }
};

// Collects the distinct objects a shape touches (distance ≤ `within`).
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    float within = kTouchDistance;
    std::vector<const btCollisionObject*>* objects = nullptr;
    bool any = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > within) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        any = true;
        if (objects && std::find(objects->begin(), objects->end(), other) == objects->end()) {
            objects->push_back(other);
        }
        return 0;
    }
};

// Smallest distance between two objects, for the trigger pass.
struct PairDistance final : btCollisionWorld::ContactResultCallback {
    float distance = 1e30f;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        distance = std::min(distance, cp.getDistance());
        return 0;
    }
};

// Filter of the controller's own sweeps: solids on colliding layers, never itself.
struct ControllerFilter {
    const PhysicsWorld* world = nullptr;
    const btCollisionObject* self = nullptr;
    int layer = 0;
    bool Accept(const btBroadphaseProxy* proxy) const {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self || !object->hasContactResponse()) return false;
        auto* p = ProxyOf(object);
        return p && world->LayersCollide(layer, p->Layer());
    }
};

// Controller sweep. As a ground probe it keeps, among hits at (nearly) the same fraction, the
// one whose normal points most upwards, so a step edge next to a floor does not win a tie.
struct ControllerSweep final : btCollisionWorld::ClosestConvexResultCallback {
    ControllerFilter filter;
    bool groundProbe = false;
    float best = 1;
    ControllerSweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (!groundProbe) return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        constexpr float tie = 1e-3f;
        bool better =
            r.m_hitFraction < best - tie ||
            (r.m_hitFraction <= best + tie && (!m_hitCollisionObject || n.y() > m_hitNormalWorld.y()));
        if (better) {
            best = std::min(best, r.m_hitFraction);
            m_hitCollisionObject = r.m_hitCollisionObject;
            m_hitNormalWorld = n;
            m_hitPointWorld = r.m_hitPointLocal;
        }
        m_closestHitFraction = std::min(1.0f, best + tie);
        return m_closestHitFraction;
    }
};

struct ControllerContacts final : btCollisionWorld::ContactResultCallback {
    ControllerFilter filter;
    float deepest = -kPenetration;
    btVector3 push{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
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

// Closest-hit ray through the broadphase. Boxes, the bulk of a level, are hit exactly by a slab
// test (Bullet's convex ray rounds their edges by the margin and costs several times more);
// everything else goes through Bullet's narrow phase. A ray starting inside a box does not hit it.
struct FastRay final : btBroadphaseRayCallback {
    const btCollisionWorld& world;
    btCollisionWorld::ClosestRayResultCallback& result;
    btTransform fromT, toT;
    btVector3 from, to;

    FastRay(const btCollisionWorld& w, btCollisionWorld::ClosestRayResultCallback& r, const btVector3& a,
            const btVector3& b)
        : world(w),
          result(r),
          fromT(btQuaternion::getIdentity(), a),
          toT(btQuaternion::getIdentity(), b),
          from(a),
          to(b) {
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(b - a);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(const_cast<btCollisionObject*>(object)->getBroadphaseHandle()))
            return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(object), shape,
                                            object->getWorldTransform(), result);
            return true;
        }
        const btTransform& t = object->getWorldTransform();
        btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btVector3 a = t.invXform(from), d = t.invXform(to) - a;
        float enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (std::fabs(a[i]) > half[i]) return true;
                continue;
            }
            float t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) enter = t1, axis = i;
            exit = std::min(exit, t2);
        }
        if (axis < 0 || enter > exit || enter < 0 || enter >= result.m_closestHitFraction) return true;
        btVector3 n(0, 0, 0);
        n[axis] = d[axis] > 0 ? -1 : 1;
        result.m_closestHitFraction = enter;
        result.m_collisionObject = object;
        result.m_hitNormalWorld = t.getBasis() * n;
        result.m_hitPointWorld = from.lerp(to, enter);
        return true;
    }
};

void SortAndDedupe(std::vector<RaycastHit>& hits, size_t first) {
    std::sort(hits.begin() + first, hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    size_t out = first;
    for (size_t i = first; i < hits.size(); ++i) {
        bool seen = false;
        for (size_t j = first; j < out; ++j) seen = seen || hits[j].collider == hits[i].collider;
        if (!seen) hits[out++] = hits[i];
    }
    hits.resize(out);
}

}  // namespace

// --- life ------------------------------------------------------------------------------------

namespace {
PhysicsWorld* currentWorld = nullptr;  // the newest world: one runtime exists at a time
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u);
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->filter.world = this;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->dispatcher.setNearCallback(&Impl::NearCallback);
    currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (currentWorld == this) currentWorld = nullptr;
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

int PhysicsWorld::ColliderCount() const {
    int n = 0;
    for (auto& p : proxies_) n += p->inWorld ? 1 : 0;
    return n;
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Warning("PhysicsWorld: non-finite gravity refused");
        return;
    }
    impl_->world.setGravity(ToBt(gravity));
    for (Proxy* p : impl_->bodies) {
        if (auto* rb = btRigidBody::upcast(p->object.get()); rb && p->body->UseGravity())
            rb->setGravity(ToBt(gravity));
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        layerMatrix_[a] |= 1u << b, layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b), layerMatrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMatrix_[a] >> b) & 1u;
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    queriesHitTriggers_ = settings.queriesHitTriggers;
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
    auto proxy = std::make_unique<Proxy>();
    proxy->collider = &collider;
    proxy->transform = &collider.GetTransform();
    proxy->gameObject = &collider.GetGameObject();
    proxy->controller = dynamic_cast<CharacterController*>(&collider);
    proxy->index = proxies_.size();
    collider.proxy_ = proxy.get();
    collider.world_ = this;
    Proxy& p = *proxy;
    proxies_.push_back(std::move(proxy));
    sync_.push_back({p.transform, p.transform->Version() - 1});
    if (!collider.IsTrigger() && !p.controller) {
        if (auto* rb = collider.GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled() && !rb->body_) {
            p.body = rb;
            rb->body_ = &p;
            rb->world_ = this;
            impl_->bodies.push_back(&p);
        }
    }
    Build(p);
}

void PhysicsWorld::Unregister(Collider& collider) {
    auto* p = static_cast<Proxy*>(collider.proxy_);
    if (!p) return;
    auto involves = [p](const Pair& pair) { return pair.a == p || pair.b == p; };
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
    if (p->inWorld) impl_->world.removeCollisionObject(p->object.get());
    if (p->body) {
        p->body->body_ = nullptr;
        p->body->rigid_ = nullptr;
        impl_->bodies.erase(std::find(impl_->bodies.begin(), impl_->bodies.end(), p));
    }
    collider.proxy_ = nullptr;
    collider.world_ = nullptr;
    collider.shapeValid_ = false;
    size_t index = p->index;
    if (index + 1 != proxies_.size()) {
        std::swap(proxies_[index], proxies_.back());
        std::swap(sync_[index], sync_.back());
        proxies_[index]->index = index;
    }
    proxies_.pop_back();
    sync_.pop_back();
}

void PhysicsWorld::Rebuild(Collider& collider) {
    if (auto* p = static_cast<Proxy*>(collider.proxy_)) Build(*p);
}

void PhysicsWorld::AttachBody(Rigidbody& body) {
    if (body.body_) return;
    for (Collider* c : body.GetGameObject().GetComponents<Collider>()) {
        auto* p = static_cast<Proxy*>(c->proxy_);
        if (!p || c->IsTrigger() || p->controller || p->body) continue;
        p->body = &body;
        body.body_ = p;
        body.world_ = this;
        impl_->bodies.push_back(p);
        Build(*p);
        return;
    }
    // No collider yet: the first non-trigger collider that joins picks the body up.
}

void PhysicsWorld::DetachBody(Rigidbody& body) {
    auto* p = static_cast<Proxy*>(body.body_);
    if (!p) return;
    if (auto* rb = btRigidBody::upcast(p->object.get())) {
        body.velocity_ = ToGlm(rb->getLinearVelocity());
        body.angularVelocity_ = ToGlm(rb->getAngularVelocity());
    }
    p->body = nullptr;
    body.body_ = nullptr;
    body.rigid_ = nullptr;
    impl_->bodies.erase(std::find(impl_->bodies.begin(), impl_->bodies.end(), p));
    Build(*p);
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (auto* p = static_cast<Proxy*>(body.body_)) {
        if (auto* rb = btRigidBody::upcast(p->object.get())) {
            body.velocity_ = ToGlm(rb->getLinearVelocity());
            body.angularVelocity_ = ToGlm(rb->getAngularVelocity());
        }
        Build(*p);
    }
}

void PhysicsWorld::Build(Proxy& p) {
    Collider& c = *p.collider;
    if (p.inWorld) impl_->world.removeCollisionObject(p.object.get());
    p.inWorld = false;
    c.shapeValid_ = false;
    if (p.body) p.body->rigid_ = nullptr;
    p.object.reset();
    p.shape.reset();
    p.meshArray.reset();

    ShapeDesc desc;
    std::string problem;
    glm::vec3 scale = p.controller ? glm::vec3(1) : p.transform->LossyScale();
    glm::vec3 s = glm::abs(scale);
    bool ok = c.Describe(desc, problem);
    if (ok && !Finite(c.Center())) ok = false, problem = "centre is not finite";
    if (ok && (!Finite(scale) || s.x < 1e-6f || s.y < 1e-6f || s.z < 1e-6f)) {
        ok = false,
        problem = Str("scale (", scale.x, ", ", scale.y, ", ", scale.z, ") is zero or not finite");
    }
    if (ok && desc.kind == ShapeDesc::Kind::Mesh && p.body && !p.body->IsKinematic()) {
        ok = false, problem = "a triangle mesh cannot be a dynamic body (make the Rigidbody kinematic)";
    }
    p.scale = scale;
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
            box->setMargin(p.trigger ? std::min(kTriggerMargin, minHalf * 0.5f)
                                     : std::min(0.04f, minHalf * 0.2f));
            p.shape = std::move(box);
            break;
        }
        case ShapeDesc::Kind::Sphere:
            p.shape = std::make_unique<btSphereShape>(desc.radius * std::max({s.x, s.y, s.z}));
            break;
        case ShapeDesc::Kind::Capsule: {
            int a = desc.axis;
            float r = desc.radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            float cyl = std::max(desc.height * s[a] - 2 * r, 0.0f);
            if (a == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            if (a == 1) p.shape = std::make_unique<btCapsuleShape>(r, cyl);
            if (a == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            break;
        }
        case ShapeDesc::Kind::Mesh: {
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
    p.moving = p.moving || c.moved_ || p.body || p.controller;
    c.moved_ = p.moving;
    if (p.body) {
        Rigidbody& rb = *p.body;
        btVector3 inertia(0, 0, 0);
        float mass = p.dynamic ? rb.Mass() : 0;
        if (p.dynamic) p.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setDamping(rb.drag_, rb.angularDrag_);
        uint32_t k = rb.Constraints();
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
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!p.dynamic)
        flags |= p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);

    glm::quat rot = p.controller ? glm::quat(1, 0, 0, 0) : p.transform->Rotation();
    glm::vec3 pos = p.transform->Position() + rot * (c.Center() * (p.controller ? glm::vec3(1) : scale));
    o.setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    p.stepPosition = pos;
    MarkSynced(p);

    int mask;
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

void PhysicsWorld::MarkSynced(Proxy& p) {
    sync_[p.index].version = p.transform->Version();
}

void PhysicsWorld::SyncProxy(Proxy& p) {
    if (!p.inWorld) {
        MarkSynced(p);
        return;
    }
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
        if (p.dynamic) {
            rb->setInterpolationWorldTransform(o.getWorldTransform());
            rb->activate(true);
        }
    }
    impl_->world.updateSingleAabb(&o);
    MarkSynced(p);
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    SyncTransforms();
    // Kinematic bodies carry the velocity of their last step's move, so what they push moves along.
    for (Proxy* p : impl_->bodies) {
        auto* rb = btRigidBody::upcast(p->object.get());
        if (!rb || p->dynamic || !p->inWorld) continue;
        glm::vec3 pos = ToGlm(rb->getWorldTransform().getOrigin());
        rb->setLinearVelocity(ToBt((pos - p->stepPosition) / dt));
        p->stepPosition = pos;
    }
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBackBodies();
    UpdateTriggers();
}

void PhysicsWorld::WriteBackBodies() {
    for (Proxy* p : impl_->bodies) {
        auto* rb = btRigidBody::upcast(p->object.get());
        if (!rb || !p->inWorld) continue;
        if (!p->dynamic || !rb->isActive()) continue;
        const btTransform& t = rb->getWorldTransform();
        glm::quat rot = ToGlm(t.getRotation());
        glm::vec3 pos = ToGlm(t.getOrigin()) - rot * (p->collider->Center() * p->scale);
        p->transform->SetPositionAndRotation(pos, rot);
        MarkSynced(*p);
    }
}

// Overlap test of a trigger pair. Convex pairs need only a yes or no, so a plain GJK distance
// between the shapes' cores is enough (no penetration depth); meshes go through the full test.
bool PhysicsWorld::Touching(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (sa->isConvex() && sb->isConvex()) {
        btGjkEpaSolver2::sResults r;
        const auto* ca = static_cast<const btConvexShape*>(sa);
        const auto* cb = static_cast<const btConvexShape*>(sb);
        btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
        if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
        if (!btGjkEpaSolver2::Distance(ca, a.getWorldTransform(), cb, b.getWorldTransform(), guess, r)) {
            return true;  // the cores intersect
        }
        return r.distance <= ca->getMargin() + cb->getMargin() + kTouchDistance;
    }
    PairDistance d;
    impl_->world.contactPairTest(const_cast<btCollisionObject*>(&a), const_cast<btCollisionObject*>(&b), d);
    return d.distance <= kTouchDistance;
}

void PhysicsWorld::UpdateTriggers() {
    newPairs_.clear();
    btOverlappingPairCache* cache = impl_->world.getPairCache();
    int n = cache->getNumOverlappingPairs();
    btBroadphasePair* pairs = n > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < n; ++i) {
        auto* oa = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        Proxy* a = ProxyOf(oa);
        Proxy* b = ProxyOf(ob);
        if (!a || !b || (!a->trigger && !b->trigger)) continue;
        if (a->gameObject->IsDestroying() || b->gameObject->IsDestroying()) continue;
        if (!LayersCollide(a->Layer(), b->Layer()))
            continue;  // a layer may have changed since the pair formed
        if (!Touching(*oa, *ob)) continue;
        if (a->collider->InstanceId() > b->collider->InstanceId()) std::swap(a, b);
        newPairs_.push_back({a, b});
    }
    auto byId = [](const Pair& x, const Pair& y) {
        uint64_t xa = x.a->collider->InstanceId(), ya = y.a->collider->InstanceId();
        return xa != ya ? xa < ya : x.b->collider->InstanceId() < y.b->collider->InstanceId();
    };
    std::sort(newPairs_.begin(), newPairs_.end(), byId);
    newPairs_.erase(std::unique(newPairs_.begin(), newPairs_.end()), newPairs_.end());

    auto& events = impl_->events;
    events.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < newPairs_.size()) {
        if (j == newPairs_.size() || (i < pairs_.size() && byId(pairs_[i], newPairs_[j]))) {
            events.push_back({2, pairs_[i].a->collider, pairs_[i].b->collider});
            ++i;
        } else if (i == pairs_.size() || byId(newPairs_[j], pairs_[i])) {
            events.push_back({0, newPairs_[j].a->collider, newPairs_[j].b->collider});
            ++j;
        } else {
            events.push_back({1, newPairs_[j].a->collider, newPairs_[j].b->collider});
            ++i, ++j;
        }
    }
    std::swap(pairs_, newPairs_);

    // Handlers may disable, move or destroy anything: before each call both colliders must still
    // exist, be in the world and not be on their way out.
    auto live = [](const Ref<Collider>& ref) {
        Collider* c = ref.Get();
        return c && c->proxy_ && !c->GetGameObject().IsDestroying();
    };
    auto deliver = [&](int kind, const Ref<Collider>& self, const Ref<Collider>& other) {
        for (size_t k = 0; live(self) && live(other); ++k) {
            GameObject& go = self->GetGameObject();
            if (k >= go.Components().size()) return;
            Component* c = go.Components()[k].get();
            if (!c->Enabled()) continue;
            if (kind == 0) c->OnTriggerEnter(*other);
            if (kind == 1) c->OnTriggerStay(*other);
            if (kind == 2) c->OnTriggerExit(*other);
        }
    };
    for (size_t k = 0; k < events.size(); ++k) {
        auto& e = events[k];
        if (!live(e.a) || !live(e.b)) continue;
        deliver(e.kind, e.a, e.b);
        deliver(e.kind, e.b, e.a);
    }
    events.clear();
}

void PhysicsWorld::DebugDraw(const std::function<void(glm::vec3 a, glm::vec3 b, Color c)>& line) {
    if (!line) return;
    SyncTransforms();
    LineDrawer drawer;
    drawer.line = &line;
    impl_->world.setDebugDrawer(&drawer);
    impl_->world.debugDrawWorld();
    impl_->world.setDebugDrawer(nullptr);
}

// --- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::QueryHitsTriggers(QueryTriggers t) const {
    return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && queriesHitTriggers_);
}

namespace {
bool CastInput(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance, glm::vec3& dir) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
    float len = glm::length(direction);
    if (!(len > 1e-12f)) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, int layerMask, QueryTriggers triggers) {
    glm::vec3 dir;
    if (!CastInput(origin, direction, maxDistance, dir)) return false;
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    ClosestRay cb(from, to);
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = QueryHitsTriggers(triggers);
    FastRay ray(impl_->world, cb, from, to);
    impl_->broadphase.rayTest(from, to, ray);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = ToGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = ProxyOf(cb.m_collisionObject)->collider;
    }
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, int layerMask, QueryTriggers triggers) {
    hits.clear();
    glm::vec3 dir;
    if (!CastInput(origin, direction, maxDistance, dir)) return 0;
    SyncTransforms();
    AllRay cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * maxDistance);
    cb.length = maxDistance;
    cb.hits = &hits;
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = QueryHitsTriggers(triggers);
    impl_->world.rayTest(cb.from, cb.to, cb);
    SortAndDedupe(hits, 0);
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                               std::vector<RaycastHit>* all, int layerMask, QueryTriggers triggers) {
    if (all) all->clear();
    glm::vec3 dir;
    if (!Finite(point1) || !Finite(point2) || !std::isfinite(radius) || !(radius > 0)) return false;
    if (!CastInput(point1, direction, maxDistance, dir)) return false;
    SyncTransforms();
    glm::vec3 axis = point2 - point1;
    float len = glm::length(axis);
    glm::vec3 mid = (point1 + point2) * 0.5f;
    btQuaternion rot = ToBt(len > 1e-6f ? YTo(axis / len) : glm::quat(1, 0, 0, 0));
    btSphereShape sphere(radius);
    btCapsuleShape capsule(radius, len);
    const btConvexShape* shape = len > 1e-6f ? static_cast<btConvexShape*>(&capsule) : &sphere;
    btTransform from(rot, ToBt(mid)), to(rot, ToBt(mid + dir * maxDistance));

    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = QueryHitsTriggers(triggers);
    auto& skip = impl_->skip;
    skip.clear();
    // Colliders the cast starts inside show up as hits at fraction 0 (or not at all); only then
    // is the start pose tested and those colliders left out of a second sweep.
    auto excludeStartInside = [&] {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(shape));
        probe.setWorldTransform(from);
        OverlapCollector inside;
        inside.filter = filter;
        inside.self = &probe;
        inside.within = -kPenetration;
        inside.objects = &skip;
        impl_->world.contactTest(&probe, inside);
        return !skip.empty();
    };
    constexpr float kStartHit = 1e-5f;
    if (all) {
        AllSweep cb;
        cb.filter = filter;
        cb.length = maxDistance;
        cb.hits = all;
        impl_->world.convexSweepTest(shape, from, to, cb);
        bool early = std::any_of(all->begin(), all->end(),
                                 [&](const RaycastHit& h) { return h.distance <= kStartHit * maxDistance; });
        if (early && excludeStartInside()) {
            all->erase(std::remove_if(all->begin(), all->end(),
                                      [&](const RaycastHit& h) {
                                          auto* p = static_cast<Proxy*>(h.collider->proxy_);
                                          return p && std::find(skip.begin(), skip.end(), p->object.get()) !=
                                                          skip.end();
                                      }),
                       all->end());
        }
        SortAndDedupe(*all, 0);
        return !all->empty();
    }
    ClosestSweep cb(from.getOrigin(), to.getOrigin());
    cb.filter = filter;
    impl_->world.convexSweepTest(shape, from, to, cb);
    if (cb.hasHit() && cb.m_closestHitFraction <= kStartHit && excludeStartInside()) {
        ClosestSweep again(from.getOrigin(), to.getOrigin());
        again.filter = filter;
        again.filter.skip = &skip;
        impl_->world.convexSweepTest(shape, from, to, again);
        cb = again;
    }
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = ToGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = ProxyOf(cb.m_hitCollisionObject)->collider;
    }
    return true;
}

int PhysicsWorld::Overlap(const glm::vec3& point1, const glm::vec3& point2, float radius,
                          const glm::vec3* boxHalfExtents, const glm::quat& orientation,
                          std::vector<Collider*>* out, int layerMask, QueryTriggers triggers) {
    if (out) out->clear();
    if (!Finite(point1) || !Finite(point2)) return 0;
    if (boxHalfExtents
            ? !(Finite(*boxHalfExtents) && glm::all(glm::greaterThan(*boxHalfExtents, glm::vec3(0))))
            : !(std::isfinite(radius) && radius > 0)) {
        return 0;
    }
    SyncTransforms();
    glm::vec3 axis = point2 - point1;
    float len = glm::length(axis);
    glm::quat rot = boxHalfExtents ? orientation : (len > 1e-6f ? YTo(axis / len) : glm::quat(1, 0, 0, 0));
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCapsuleShape capsule(std::max(radius, 1e-4f), len);
    btBoxShape box(boxHalfExtents ? ToBt(*boxHalfExtents) : btVector3(1, 1, 1));
    box.setMargin(std::min(kTriggerMargin,
                           boxHalfExtents
                               ? std::min({boxHalfExtents->x, boxHalfExtents->y, boxHalfExtents->z}) * 0.5f
                               : kTriggerMargin));
    btCollisionShape* shape = boxHalfExtents ? static_cast<btCollisionShape*>(&box)
                              : len > 1e-6f  ? static_cast<btCollisionShape*>(&capsule)
                                             : &sphere;
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(btTransform(ToBt(rot), ToBt((point1 + point2) * 0.5f)));
    auto& objects = impl_->skip;
    objects.clear();
    OverlapCollector cb;
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = QueryHitsTriggers(triggers);
    cb.self = &probe;
    cb.objects = &objects;
    impl_->world.contactTest(&probe, cb);
    if (out) {
        for (const btCollisionObject* o : objects) out->push_back(ProxyOf(o)->collider);
    }
    return static_cast<int>(objects.size());
}

// --- controller support ------------------------------------------------------------------------

bool PhysicsWorld::SweepController(CharacterController& controller, const glm::vec3& from,
                                   const glm::vec3& to, bool groundProbe, SweepResult& result) {
    auto* p = static_cast<Proxy*>(controller.proxy_);
    float len = glm::length(to - from);
    if (!p || !p->inWorld || len < 1e-7f) return false;
    // Sweep a little further than asked, then stop where the gap to the surface's plane is the
    // skin width: a surface just past the end of the move still keeps its distance.
    glm::vec3 dir = (to - from) / len;
    float skin = controller.SkinWidth();
    float reach = len + 5 * skin;  // keeps the skin against walls met at 12° or more
    glm::vec3 end = from + dir * reach;
    ControllerSweep cb(ToBt(from), ToBt(end));
    cb.filter = {this, p->object.get(), p->Layer()};
    cb.groundProbe = groundProbe;
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(end));
    impl_->world.convexSweepTest(static_cast<btConvexShape*>(p->shape.get()), a, b, cb, 0);
    if (!cb.hasHit()) return false;
    float fraction = groundProbe ? cb.best : cb.m_closestHitFraction;
    result.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    result.point = ToGlm(cb.m_hitPointWorld);
    result.collider = ProxyOf(cb.m_hitCollisionObject)->collider;
    float distance = fraction * reach;
    float approach = -glm::dot(dir, result.normal);
    if (approach > 1e-3f) distance -= skin / approach;
    if (distance >= len) return false;
    result.fraction = std::max(0.0f, distance) / len;
    return true;
}

glm::vec3 PhysicsWorld::RecoverController(CharacterController& controller, const glm::vec3& position,
                                          bool& pushed) {
    pushed = false;
    auto* p = static_cast<Proxy*>(controller.proxy_);
    if (!p || !p->inWorld) return position;
    glm::vec3 pos = position;
    btCollisionObject& o = *p->object;
    for (int i = 0; i < 4; ++i) {
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        ControllerContacts cb;
        cb.filter = {this, &o, p->Layer()};
        impl_->world.contactTest(&o, cb);
        if (cb.deepest >= -kPenetration) break;
        glm::vec3 n = ToGlm(cb.push);
        if (!Finite(n) || glm::length(n) < 1e-6f) break;
        pos += glm::normalize(n) * (-cb.deepest + kPenetration);
        pushed = true;
    }
    PlaceController(controller, pos);
    return pos;
}

bool PhysicsWorld::RayForController(CharacterController& controller, const glm::vec3& from,
                                    const glm::vec3& to, SweepResult& result) {
    auto* p = static_cast<Proxy*>(controller.proxy_);
    if (!p || !p->inWorld) return false;
    ControllerRay cb(ToBt(from), ToBt(to));
    cb.filter = {this, p->object.get(), p->Layer()};
    FastRay ray(impl_->world, cb, ToBt(from), ToBt(to));
    impl_->broadphase.rayTest(ToBt(from), ToBt(to), ray);
    if (!cb.hasHit()) return false;
    result.fraction = cb.m_closestHitFraction;
    result.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    result.point = ToGlm(cb.m_hitPointWorld);
    result.collider = ProxyOf(cb.m_collisionObject)->collider;
    return true;
}

void PhysicsWorld::PlaceController(CharacterController& controller, const glm::vec3& center) {
    auto* p = static_cast<Proxy*>(controller.proxy_);
    if (!p || !p->inWorld) return;
    p->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    impl_->world.updateSingleAabb(p->object.get());
    MarkSynced(*p);
}

}  // namespace engine
