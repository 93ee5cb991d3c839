/*
 * Turns Bullet's broadphase pairs into trigger events once per step. Update filters the pairs,
 * confirms contact with Touching, sorts the result by collider id and merges it with the last
 * step's list to tell enter, stay and exit apart. The new list becomes current before any handler
 * runs, so Forget, called from within a handler, edits the list the next step compares against.
 * Events hold Refs in place of proxies because handlers may destroy colliders.
 */
#include "engine/physics/TriggerTracker.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Smallest distance between two objects.
struct PairDistance final : btCollisionWorld::ContactResultCallback {
    // Starts huge, so a test that reports no contact point counts as not touching.
    float distance = 1e30f;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        distance = std::min(distance, cp.getDistance());
        return 0;
    }
};

}  // namespace

// Convex pairs need only a yes or no, so a plain GJK distance between the shapes' cores is
// enough (no penetration depth); meshes go through the full test.
bool TriggerTracker::Touching(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (sa->isConvex() && sb->isConvex()) {
        btGjkEpaSolver2::sResults r;
        const auto* ca = static_cast<const btConvexShape*>(sa);
        const auto* cb = static_cast<const btConvexShape*>(sb);
        // GJK starts its search along the line between the origins; coincident origins give no
        // direction, so the x axis stands in.
        btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
        if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
        if (!btGjkEpaSolver2::Distance(ca, a.getWorldTransform(), cb, b.getWorldTransform(), guess, r)) {
            return true;  // the cores intersect
        }
        // The distance is between cores without their margins, so both margins are added back. A
        // sphere's core is its centre and its margin the radius: two spheres of radius 0.5 with
        // centres 0.9 apart touch, as 0.9 <= 1.0001.
        return r.distance <= ca->getMargin() + cb->getMargin() + kTouchDistance;
    }
    PairDistance d;
    impl_.world.contactPairTest(const_cast<btCollisionObject*>(&a), const_cast<btCollisionObject*>(&b), d);
    return d.distance <= kTouchDistance;
}

// Pairs hold raw proxy pointers that the next Update reads, so they must go before the proxy does.
// A collider that leaves and rejoins while touching gets a fresh enter.
void TriggerTracker::Forget(const PhysicsProxy& proxy) {
    auto involves = [&proxy](const Pair& pair) { return pair.a == &proxy || pair.b == &proxy; };
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
}

void TriggerTracker::Update() {
    newPairs_.clear();
    btOverlappingPairCache* cache = impl_.world.getPairCache();
    int n = cache->getNumOverlappingPairs();
    btBroadphasePair* pairs = n > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < n; ++i) {
        auto* oa = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        PhysicsProxy* a = ProxyOf(oa);
        PhysicsProxy* b = ProxyOf(ob);
        // Pairs without a trigger are ordinary solid contacts and raise no events here.
        if (!a || !b || (!a->trigger && !b->trigger)) continue;
        if (a->gameObject->IsDestroying() || b->gameObject->IsDestroying()) continue;
        if (!world_.LayersCollide(a->Layer(), b->Layer()))
            continue;  // a layer may have changed since the pair formed
        if (!Touching(*oa, *ob)) continue;
        // The lower id goes first, so the same two colliders give the same Pair whatever order the
        // broadphase lists them in.
        if (a->collider->InstanceId() > b->collider->InstanceId()) std::swap(a, b);
        newPairs_.push_back({a, b});
    }
    auto byId = [](const Pair& x, const Pair& y) {
        uint64_t xa = x.a->collider->InstanceId(), ya = y.a->collider->InstanceId();
        return xa != ya ? xa < ya : x.b->collider->InstanceId() < y.b->collider->InstanceId();
    };
    std::sort(newPairs_.begin(), newPairs_.end(), byId);
    // unique removes only neighbouring duplicates, so it relies on the sort above.
    newPairs_.erase(std::unique(newPairs_.begin(), newPairs_.end()), newPairs_.end());

    auto& events = events_;
    events.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists at once. With old pairs (1,2), (1,5) and new pairs (1,2), (3,4), the
    // result is Stay (1,2), Exit (1,5), Enter (3,4). Both lists must be in byId order, or a
    // lasting pair would show up as an exit and an enter.
    while (i < pairs_.size() || j < newPairs_.size()) {
        if (j == newPairs_.size() || (i < pairs_.size() && byId(pairs_[i], newPairs_[j]))) {
            events.push_back({Event::Exit, pairs_[i].a->collider, pairs_[i].b->collider});
            ++i;
        } else if (i == pairs_.size() || byId(newPairs_[j], pairs_[i])) {
            events.push_back({Event::Enter, newPairs_[j].a->collider, newPairs_[j].b->collider});
            ++j;
        } else {
            events.push_back({Event::Stay, newPairs_[j].a->collider, newPairs_[j].b->collider});
            ++i, ++j;
        }
    }
    std::swap(pairs_, newPairs_);

    // Handlers may disable, move or destroy anything: before each call both colliders must still
    // exist, be in the world and not be on their way out.
    auto live = [](const Ref<Collider>& ref) {
        Collider* c = ref.Get();
        return c && ProxyOf(*c) && !c->GetGameObject().IsDestroying();
    };
    auto deliver = [&](Event::Kind kind, const Ref<Collider>& self, const Ref<Collider>& other) {
        // The component list is fetched anew and indexed on each pass because a handler may add or
        // remove components, which would invalidate an iterator.
        for (size_t k = 0; live(self) && live(other); ++k) {
            GameObject& go = self->GetGameObject();
            if (k >= go.Components().size()) return;
            Component* c = go.Components()[k].get();
            if (!c->Enabled()) continue;
            if (kind == Event::Enter) c->OnTriggerEnter(*other);
            if (kind == Event::Stay) c->OnTriggerStay(*other);
            if (kind == Event::Exit) c->OnTriggerExit(*other);
        }
    };
    for (size_t k = 0; k < events.size(); ++k) {
        auto& e = events[k];
        if (!live(e.a) || !live(e.b)) continue;
        deliver(e.kind, e.a, e.b);
        // If the first delivery removed either collider, the live test ends this one before its
        // first call.
        deliver(e.kind, e.b, e.a);
    }
    events.clear();
}

}  // namespace engine
