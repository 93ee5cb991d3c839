// Ray and sphere casts through Physics:: against the same casts made directly on a Bullet world
// holding the same 500 boxes and 30 triggers (triggers skipped by both). The wrapper adds the
// transform sync, layer and trigger filtering and result conversion; its overhead should stay
// within 15%. Before any timing, every cast is made on both sides and their answers compared
// (hit or not, and where): a side that answers a different question is not timed at all. Each
// side reports its hit count, so the runs can be seen to do the same work.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "BenchScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_bench {
namespace {

constexpr int kQueries = 256;
constexpr float kLength = 30;
constexpr float kRadius = 0.3f;

struct Cast {
    glm::vec3 origin, dir;
};

// Gives 531 boxes: the ground, 500 solid ones and 30 triggers at the end. The world builders and
// the origin check each call it again and rely on getting identical boxes.
std::vector<BoxSpec> Room() {
    return ClutterRoom(500, 30, 3);
}

// Origins are kept clear of every box, so both sides answer the same question (a cast that
// starts inside a box is answered differently by design: we leave that box out).
bool Clear(const glm::vec3& p) {
    for (const BoxSpec& b : Room()) {
        // The point is rejected when it lies inside the box grown by 0.35 on every side, so for a
        // box 2 m wide the limit is 1.35 from its centre. The margin exceeds the 0.3 sphere
        // radius, so sphere casts also start outside. Comparing per axis is valid because these
        // boxes have no tilt.
        if (glm::all(glm::lessThan(glm::abs(p - b.center), b.size * 0.5f + 0.35f))) return false;
    }
    return true;
}

std::vector<Cast> Casts() {
    engine::Random rng(11);
    std::vector<Cast> casts;
    // Rejected origins do not count, so the list ends with exactly kQueries casts.
    while (casts.size() < kQueries) {
        glm::vec3 o(rng.Range(-28.0f, 28.0f), rng.Range(0.5f, 4.0f), rng.Range(-28.0f, 28.0f));
        if (!Clear(o)) continue;
        glm::vec3 d(rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.1f), rng.Range(-1.0f, 1.0f));
        // A unit direction makes kLength a true distance of 30 m for every cast.
        casts.push_back({o, glm::normalize(d)});
    }
    return casts;
}

// The peer: a plain collision world of the same boxes.
struct RawWorld {
    // Members are built in this order, and the dispatcher and world take pointers to those before
    // them, so the order must be kept.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Collision objects hold raw pointers to their shapes. Declaring objects after shapes destroys
    // the objects first.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    RawWorld() {
        for (const BoxSpec& b : Room()) {
            // Bullet takes half extents, hence the factor of 0.5.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z)));
            if (b.trigger) o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Triggers get a group of their own, so a query whose mask holds just StaticFilter
            // drops them during broadphase filtering.
            int group = b.trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter;
            world.addCollisionObject(o.get(), group, btBroadphaseProxy::AllFilter);
            o->forceActivationState(ISLAND_SLEEPING);
            objects.push_back(std::move(o));
        }
        // The boxes never move after being added, so their bounds need no refreshing.
        world.setForceUpdateAllAabbs(false);
    }
    ~RawWorld() {
        // Objects and shapes are destroyed before the world, which is declared earlier, so the
        // world must let go of its pointers first.
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

// One cast's answer, from either side.
struct Answer {
    bool hit = false;
    float distance = 0;
};

Answer OursRay(const Cast& c) {
    engine::RaycastHit hit;
    bool h = engine::Physics::Raycast(c.origin, c.dir, kLength, hit, engine::LayerMask::AllLayers,
                                      engine::QueryTriggers::Ignore);
    return {h, h ? hit.distance : 0};
}

Answer PeerRay(RawWorld& raw, const Cast& c) {
    btVector3 from(c.origin.x, c.origin.y, c.origin.z);
    glm::vec3 e = c.origin + c.dir * kLength;
    btVector3 to(e.x, e.y, e.z);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    cb.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
    raw.world.rayTest(from, to, cb);
    return {cb.hasHit(), cb.hasHit() ? cb.m_closestHitFraction * kLength : 0};
}

Answer OursSphere(const Cast& c) {
    engine::RaycastHit hit;
    bool h = engine::Physics::SphereCast(c.origin, kRadius, c.dir, kLength, hit, engine::LayerMask::AllLayers,
                                         engine::QueryTriggers::Ignore);
    return {h, h ? hit.distance : 0};
}

Answer PeerSphere(RawWorld& raw, const btSphereShape& sphere, const Cast& c) {
    btVector3 from(c.origin.x, c.origin.y, c.origin.z);
    glm::vec3 e = c.origin + c.dir * kLength;
    btVector3 to(e.x, e.y, e.z);
    btCollisionWorld::ClosestConvexResultCallback cb(from, to);
    cb.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    cb.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
    raw.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb);
    return {cb.hasHit(), cb.hasHit() ? cb.m_closestHitFraction * kLength : 0};
}

// Both sides on every cast: the number that disagree (hit against miss, or hit points more than
// `tolerance` apart along the cast) and each side's hits.
struct Agreement {
    int disagree = 0, oursHits = 0, peerHits = 0;
    float maxDiff = 0;  // of the hit distances where both hit
};
template <class Ours, class Peer>
Agreement Compare(const std::vector<Cast>& casts, float tolerance, Ours ours, Peer peer) {
    Agreement a;
    for (const Cast& c : casts) {
        Answer o = ours(c), p = peer(c);
        a.oursHits += o.hit;
        a.peerHits += p.hit;
        if (o.hit && p.hit) a.maxDiff = std::max(a.maxDiff, std::fabs(o.distance - p.distance));
        if (o.hit != p.hit || (o.hit && std::fabs(o.distance - p.distance) > tolerance)) ++a.disagree;
    }
    return a;
}

// Checks the agreement first; false (and the run skipped) when the sides disagree.
bool Agree(benchmark::State& state, const Agreement& a) {
    state.counters["hits_ours"] = a.oursHits;
    state.counters["hits_peer"] = a.peerHits;
    state.counters["disagree"] = a.disagree;
    state.counters["max_diff"] = a.maxDiff;
    if (a.disagree == 0) return true;
    state.SkipWithError("our casts and the peer's disagree: not timed");
    return false;
}

// Ours and the peer in one process, on the same scene and casts.
struct Scenes {
    std::unique_ptr<engine::Runtime> rt = MakeRuntime();
    RawWorld raw;
    std::vector<Cast> casts = Casts();
    btSphereShape sphere{kRadius};
    Scenes() {
        for (const BoxSpec& b : Room()) AddBox(b);
    }
    // Bullet's boxes have a 0.04 collision margin that rounds their edges and corners, so its
    // casts meet a box up to that much early near one: allow it.
    Agreement Rays() {
        return Compare(casts, 0.05f, OursRay, [this](const Cast& c) { return PeerRay(raw, c); });
    }
    Agreement Spheres() {
        return Compare(casts, 0.05f, OursSphere,
                       [this](const Cast& c) { return PeerSphere(raw, sphere, c); });
    }
};

void BM_Ray_Ours(benchmark::State& state) {
    Scenes s;
    if (!Agree(state, s.Rays())) return;
    int hits = 0;
    for (auto _ : state) {
        for (const Cast& c : s.casts) hits += OursRay(c).hit;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_Ray_Ours)->Unit(benchmark::kMicrosecond);

void BM_Ray_BulletDirect(benchmark::State& state) {
    Scenes s;
    if (!Agree(state, s.Rays())) return;
    int hits = 0;
    for (auto _ : state) {
        for (const Cast& c : s.casts) hits += PeerRay(s.raw, c).hit;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_Ray_BulletDirect)->Unit(benchmark::kMicrosecond);

void BM_SphereCast_Ours(benchmark::State& state) {
    Scenes s;
    if (!Agree(state, s.Spheres())) return;
    int hits = 0;
    for (auto _ : state) {
        for (const Cast& c : s.casts) hits += OursSphere(c).hit;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_SphereCast_Ours)->Unit(benchmark::kMicrosecond);

void BM_SphereCast_BulletDirect(benchmark::State& state) {
    Scenes s;
    if (!Agree(state, s.Spheres())) return;
    int hits = 0;
    for (auto _ : state) {
        for (const Cast& c : s.casts) hits += PeerSphere(s.raw, s.sphere, c).hit;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_SphereCast_BulletDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace physics_bench

namespace physics_bench {
namespace {

// The part of every query that brings moved colliders up to date, with nothing moved.
void BM_SyncTransforms_Idle(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (const BoxSpec& b : Room()) AddBox(b);
    auto* world = rt->Get<engine::PhysicsWorld>();
    // No transform is written between calls, so this shows the cost of finding nothing to do.
    for (auto _ : state) world->SyncTransforms();
    state.counters["colliders"] = world->ColliderCount();
}
BENCHMARK(BM_SyncTransforms_Idle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace physics_bench
