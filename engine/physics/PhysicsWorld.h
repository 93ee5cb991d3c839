#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/ControllerCollision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

class CharacterController;
class Collider;
class PhysicsSettings;
class Rigidbody;
class Runtime;
class Transform;
struct PhysicsProxy;
struct PhysicsWorldImpl;

// The collision world of one running game, a per-runtime service that lives across scene loads
// (objects of an unloaded scene leave it as they are destroyed). Each fixed step it brings moved
// colliders up to date, advances the simulation by the fixed step, writes dynamic bodies back to
// their transforms and then delivers trigger enter/stay/exit calls to the components of both
// objects of every pair that involves a trigger and something moving (a body, a controller or a
// collider whose transform changed). Handlers may move, disable or destroy objects.
// The world itself keeps the colliders and bodies and steps them; queries, trigger pairs and the
// controllers' collision tests are parts it owns (see the README of this folder).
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
    bool QueriesHitTriggers() const { return queries_.HitTriggersByDefault(); }
    void SetQueriesHitTriggers(bool hit) { queries_.SetHitTriggersByDefault(hit); }
    // Layer collision matrix (symmetric). Colliders on layers that do not collide neither touch,
    // nor block each other's controllers, nor form trigger pairs. Layers outside 0..31 collide.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Applies gravity, the trigger default and the ignored layer pairs of a settings asset.
    void ApplySettings(const PhysicsSettings& settings);

    // Draws every collider shape and current contact point as lines.
    void DebugDraw(const std::function<void(glm::vec3 a, glm::vec3 b, Color c)>& line);

    // Queries (Physics forwards to these). See Physics.h for the contracts.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 int layerMask, QueryTriggers triggers) {
        return queries_.Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
    }
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::vector<RaycastHit>& hits, int layerMask, QueryTriggers triggers) {
        return queries_.RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
    }
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                     const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                     std::vector<RaycastHit>* all, int layerMask, QueryTriggers triggers) {
        return queries_.CapsuleCast(point1, point2, radius, direction, maxDistance, hit, all, layerMask,
                                    triggers);
    }
    int Overlap(const glm::vec3& point1, const glm::vec3& point2, float radius,
                const glm::vec3* boxHalfExtents, const glm::quat& orientation, std::vector<Collider*>* out,
                int layerMask, QueryTriggers triggers) {
        return queries_.Overlap(point1, point2, radius, boxHalfExtents, orientation, out, layerMask,
                                triggers);
    }

    // Counters for tests and the frame report.
    int ColliderCount() const;
    int TriggerPairCount() const { return triggers_.PairCount(); }

private:
    friend class Collider;
    friend class CharacterController;
    friend class ControllerCollision;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Rebuild(Collider& collider);
    void AttachBody(Rigidbody& body);
    void DetachBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void Build(PhysicsProxy& proxy);
    void SyncProxy(PhysicsProxy& proxy);
    void WriteBackBodies();
    // Records the proxy's transform as pushed into the world (defined in PhysicsWorldImpl.h).
    void MarkSynced(PhysicsProxy& proxy);
    // The sweeps and probes a controller's Move is made of.
    ControllerCollision& Controllers() { return controllers_; }

    // One entry per proxy, same index: the transform and its version when last pushed into the
    // world. Kept dense because every query scans it.
    struct SyncEntry {
        Transform* transform;
        uint32_t version;
    };

    Runtime& runtime_;
    std::unique_ptr<PhysicsWorldImpl> impl_;  // before the parts, which are built on it
    std::vector<std::unique_ptr<PhysicsProxy>> proxies_;
    std::vector<PhysicsProxy*> bodies_;  // proxies with an attached Rigidbody
    std::vector<SyncEntry> sync_;
    uint64_t syncedChangeCount_ = ~0ull;
    size_t syncedCount_ = 0;
    uint32_t layerMatrix_[32];  // bit b of [a]: layers a and b collide
    PhysicsQueries queries_;
    TriggerTracker triggers_;
    ControllerCollision controllers_;
};

// Inline: controller sweeps and the broadphase filter ask this for every candidate object.
inline bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMatrix_[a] >> b) & 1u;
}

}  // namespace engine
