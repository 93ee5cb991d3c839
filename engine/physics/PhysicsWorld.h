#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/Physics.h"

class btCollisionObject;

namespace engine {

class CharacterController;
class Collider;
class PhysicsSettings;
class Rigidbody;
class Runtime;
class Transform;

// The collision world of one running game, a per-runtime service that lives across scene loads
// (objects of an unloaded scene leave it as they are destroyed). Each fixed step it brings moved
// colliders up to date, advances the simulation by the fixed step, writes dynamic bodies back to
// their transforms and then delivers trigger enter/stay/exit calls to the components of both
// objects of every pair that involves a trigger and something moving (a body, a controller or a
// collider whose transform changed). Handlers may move, disable or destroy objects.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world, or null when there is none.
    static PhysicsWorld* Current();

    // One fixed step of `dt` seconds: sync, simulate, write back, triggers (the module's stage hook).
    void Step(float dt);
    // Pushes every moved collider's pose into the world (done before steps and queries).
    void SyncTransforms();

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // Layer collision matrix (symmetric). Colliders on layers that do not collide neither touch,
    // nor block each other's controllers, nor form trigger pairs.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Applies gravity, the trigger default and the ignored layer pairs of a settings asset.
    void ApplySettings(const PhysicsSettings& settings);

    // Draws every collider shape and current contact point as lines.
    void DebugDraw(const std::function<void(glm::vec3 a, glm::vec3 b, Color c)>& line);

    // Queries (Physics forwards to these). See Physics.h for the contracts.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 int layerMask, QueryTriggers triggers);
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::vector<RaycastHit>& hits, int layerMask, QueryTriggers triggers);
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                     const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                     std::vector<RaycastHit>* all, int layerMask, QueryTriggers triggers);
    int Overlap(const glm::vec3& point1, const glm::vec3& point2, float radius,
                const glm::vec3* boxHalfExtents, const glm::quat& orientation, std::vector<Collider*>* out,
                int layerMask, QueryTriggers triggers);

    // Counters for tests and the frame report.
    int ColliderCount() const;
    int TriggerPairCount() const { return static_cast<int>(pairs_.size()); }

    // Internal records, defined in the source.
    struct Impl;
    struct Proxy;

private:
    friend class Collider;
    friend class CharacterController;
    friend class Rigidbody;
    struct Pair {
        Proxy* a;
        Proxy* b;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Rebuild(Collider& collider);
    void AttachBody(Rigidbody& body);
    void DetachBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void Build(Proxy& proxy);
    void SyncProxy(Proxy& proxy);
    void WriteBackBodies();
    void UpdateTriggers();
    bool Touching(const btCollisionObject& a, const btCollisionObject& b);
    bool QueryHitsTriggers(QueryTriggers t) const;

    // Controller support: a sweep of its capsule (centre from → to) that keeps `skin` from every
    // solid it may collide with; the recovery of a capsule that starts inside geometry.
    struct SweepResult {
        float fraction = 1;
        glm::vec3 normal{0};
        glm::vec3 point{0};
        Collider* collider = nullptr;
    };
    bool SweepController(CharacterController& controller, const glm::vec3& from, const glm::vec3& to,
                         bool groundProbe, SweepResult& result);
    glm::vec3 RecoverController(CharacterController& controller, const glm::vec3& position, bool& pushed);
    bool RayForController(CharacterController& controller, const glm::vec3& from, const glm::vec3& to,
                          SweepResult& result);
    void PlaceController(CharacterController& controller, const glm::vec3& center);

    void MarkSynced(Proxy& proxy);

    // One entry per proxy, same index: the transform and its version when last pushed into the
    // world. Kept dense because every query scans it.
    struct SyncEntry {
        Transform* transform;
        uint32_t version;
    };

    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<Proxy>> proxies_;
    std::vector<SyncEntry> sync_;
    uint64_t syncedChangeCount_ = ~0ull;
    size_t syncedCount_ = 0;
    std::vector<Pair> pairs_;     // current trigger pairs, sorted
    std::vector<Pair> newPairs_;  // scratch for the step
    uint32_t layerMatrix_[32];    // bit b of [a]: layers a and b collide
    bool queriesHitTriggers_ = true;
};

}  // namespace engine
