#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/graphic/CharacterTypes.h"

namespace engine {
class AudioClip;
class Collider;
class ParticleSystem;
class Template;
class Transform;
}  // namespace engine
class InteractDataZ;
class ItemDataZ;
class PlayerQv;

// An object the player acts on (a box to smash, a chest, a door, a button, a bomb site). The
// player's detector sees mainCollider; the player turns to ActionPoint, plays ActionType, and at
// the action's hit moment calls Interact. With `data` the interaction is remembered; with
// saveState the next scene start restores the interacted state. RequireItem is taken from the
// player's stock, one per interaction.
class InteractableObjectQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Puts the object in its start state (ResetStates).
    void Start() override;

    // The hit moment of the player's action: the record saved, BeInteract, the item consumed,
    // effects and sound.
    void Interact(PlayerQv& player);
    // Init(true) when the saved record says it happened and saveState is set, else Init(false).
    void ResetStates();
    // The enabled flag of mainCollider (false without one).
    bool interactable() const;
    void SetInteractable(bool value);
    // The action needs RequireItem now: an object whose saved interaction already took the item
    // asks for none again.
    bool NeedsItem() const;
    // Whether the player's stock lets the action happen (no item needed, or at least one held).
    bool CanBeOffered() const;

    // What the object does when acted on.
    virtual void BeInteract(PlayerQv& player) = 0;
    // Puts the object in its start state; true: already interacted.
    virtual void Init(bool startState) = 0;

    ::ActionType ActionType = ::ActionType::Attack;
    engine::Ref<engine::Transform> ActionPoint;  // where the player looks; effects spawn here
    engine::Ref<engine::Collider> mainCollider;  // what the detector sees
    bool saveState = true;
    std::shared_ptr<InteractDataZ> data;  // may be empty: not remembered
    std::shared_ptr<ItemDataZ> RequireItem;  // may be empty
    engine::Ref<engine::ParticleSystem> effect;
    std::shared_ptr<engine::Template> recylableEffect;  // pooled, spawned at ActionPoint
    std::shared_ptr<engine::AudioClip> interactSound;

protected:
    // ActionPoint's position, or the object's own.
    glm::vec3 EffectPosition() const;
};
