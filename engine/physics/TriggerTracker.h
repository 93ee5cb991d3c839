#pragma once

#include <vector>

#include "engine/core/Ref.h"

class btCollisionObject;

namespace engine {

class Collider;
class PhysicsWorld;
struct PhysicsProxy;
struct PhysicsWorldImpl;

// The trigger pairs of one PhysicsWorld and the enter/stay/exit calls made from them. After each
// simulation step the world asks it to find every broadphase pair that involves a trigger, is on
// colliding layers and really touches; the difference to the last step's pairs becomes
// OnTriggerEnter/Stay/Exit on the enabled components of both objects, in collider id order.
class TriggerTracker {
public:
    TriggerTracker(const PhysicsWorld& world, PhysicsWorldImpl& impl) : world_(world), impl_(impl) {}
    TriggerTracker(const TriggerTracker&) = delete;
    TriggerTracker& operator=(const TriggerTracker&) = delete;

    // Called by the world once per step, after the simulation. Handlers may move, disable or
    // destroy objects (a destroyed collider leaves through Forget while its calls run).
    void Update();
    // Drops every pair of a collider leaving the world, without exit calls.
    void Forget(const PhysicsProxy& proxy);
    int PairCount() const { return static_cast<int>(pairs_.size()); }

private:
    struct Pair {
        PhysicsProxy* a;  // the lower collider id
        PhysicsProxy* b;
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Event {
        enum Kind { Enter, Stay, Exit } kind;
        Ref<Collider> a, b;  // a collider may be destroyed by an earlier event's handler
    };

    bool Touching(const btCollisionObject& a, const btCollisionObject& b);

    const PhysicsWorld& world_;
    PhysicsWorldImpl& impl_;
    std::vector<Pair> pairs_;     // current pairs, sorted by collider ids
    std::vector<Pair> newPairs_;  // scratch for the step
    std::vector<Event> events_;   // scratch for the step
};

}  // namespace engine
