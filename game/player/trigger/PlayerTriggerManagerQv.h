#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/util/DelayCaller.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
}  // namespace engine
class IPlayerStayTriggerQv;
class PlayerQv;

// A stay volume the player is inside: its contract and one of its colliders that is in.
struct PlayerTriggerData {
    engine::Ref<IPlayerStayTriggerQv> Trigger;
    engine::Ref<engine::Collider> collider;
};

// Tells world objects when the player's capsule enters, stays in and leaves their trigger
// volumes (the enter/exit/stay contracts of PlayerTriggerContracts.h), on the player's root
// object beside the character controller. The engine's trigger notifications for the capsule
// arrive here; teleports and climbs, which move the capsule without physics, replay exits and
// entries through CheckExitTrigger / CheckEnterTrigger.
//
// A volume is a trigger object: its colliders count together, so a volume built from several
// colliders is entered when the first of them starts overlapping and left when the last stops.
// Enter and exit alternate per volume: a notification that repeats what a replay already did
// (the engine reporting a volume the replay entered) changes nothing. A volume whose colliders
// are disabled, deactivated or destroyed while the player is inside is forgotten without an exit
// call.
class PlayerTriggerManagerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    // Before each physics step: catches up with the capsule's place once the controller is back
    // in the physics world after being switched off (its pairs went without exits).
    void FixedUpdate() override;
    // Runs the stay calls when stayCaller fires.
    void Update() override;
    void OnDestroy() override;

    // The physics step's notifications for the player's object; only trigger volumes of the
    // world count (the player's own colliders and solid ones are ignored).
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Leaves every volume the capsule is in (before a teleport).
    void CheckExitTrigger();
    // Leaves the volumes the capsule will not overlap at `newPosition` (the object's position
    // after a climb move) and remembers the others in tempOverlape.
    void CheckExitTrigger(const glm::vec3& newPosition);
    // After a move: leaves every volume the capsule no longer overlaps (remembered ones
    // included), enters every overlapped volume it is not in, and forgets tempOverlape.
    void CheckEnterTrigger();
    // Colliders overlapping the controller's capsule now, or with the object at `position`
    // (world units). Trigger volumes (whatever the project's query default) and solid colliders
    // of every layer; the player's own colliders are left out. Empty without a controller.
    std::vector<engine::Collider*> Overlapse() const;
    std::vector<engine::Collider*> Overlapse(const glm::vec3& position) const;
    // Forgets every volume, without exit calls.
    void Clear();
    // A new world is in (the world loader's event): forgets every volume of the world left, and
    // keeps, without new calls, the ones the player already stands in at its new place.
    void OnLoadedNewWorld();

    // True while the player counts as inside `volume` (the trigger's object).
    bool IsInside(const engine::GameObject& volume) const;

    engine::Ref<PlayerQv> player;  // passed to every call; the PlayerQv beside it when unset
    KeloExtension::DelayCaller stayCaller{0.1f};
    std::map<uint64_t, PlayerTriggerData> stayingTriggers;    // key: instance id of the trigger's object
    std::vector<engine::Ref<engine::Collider>> tempOverlape;  // volumes kept across a climb move

private:
    struct Volume {
        engine::Ref<engine::GameObject> object;
        std::vector<engine::Ref<engine::Collider>> colliders;  // the ones the capsule is in
    };

    void Enter(engine::Collider& collider);
    void Exit(engine::Collider& collider);
    // Leaves what the capsule no longer overlaps and enters what it newly overlaps.
    void Reconcile();
    // Drops colliders that left the world and volumes left with none (no exit calls).
    void Prune();
    // A trigger volume of the world (not the player's own) that is in the physics world.
    bool Accepts(const engine::Collider& collider) const;
    // Accepts, and on a layer that meets the player's.
    bool ReplayAccepts(const engine::Collider& collider) const;
    engine::CharacterController* Controller() const;

    std::map<uint64_t, Volume> inside_;  // key: instance id of the trigger's object
    engine::Subscription newWorld_;
    bool controllerOut_ = false;  // the controller was seen out of the physics world
};
