/*
 * Carries out the shared part of an interaction and leaves the object's own behaviour to
 * BeInteract and Init. Start turns the saved record into a start state; Interact later writes the
 * record, calls BeInteract, takes the item and plays the effects. The collider's enabled flag
 * doubles as the interactable state.
 */
#include "game/world/interact/InteractableObjectQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/InteractDataZ.h"
#include "game/data/ItemDataZ.h"
#include "game/world/TrapSfx.h"

void InteractableObjectQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("ActionType", ActionType);
    v("ActionPoint", ActionPoint);
    v("mainCollider", mainCollider);
    v("saveState", saveState);
    v("data", data);
    v("RequireItem", RequireItem);
    v("effect", effect);
    v("recylableEffect", recylableEffect);
    v("interactSound", interactSound);
}

void InteractableObjectQv::Start() {
    ResetStates();
}

void InteractableObjectQv::ResetStates() {
    // With saveState off, a recorded interaction still gives Init(false), while NeedsItem goes on
    // reading the record and asks for no item.
    Init(data && data->IsInteracted() && saveState);
}

bool InteractableObjectQv::interactable() const {
    engine::Collider* c = mainCollider.Get();
    return c && c->Enabled();
}

void InteractableObjectQv::SetInteractable(bool value) {
    if (engine::Collider* c = mainCollider.Get()) c->SetEnabled(value);
}

bool InteractableObjectQv::NeedsItem() const {
    return RequireItem && !(data && data->IsInteracted());
}

bool InteractableObjectQv::CanBeOffered() const {
    // NeedsItem is false when RequireItem is empty, so the right side is reached only with an item
    // to ask.
    return !NeedsItem() || RequireItem->Quantity() >= 1;
}

glm::vec3 InteractableObjectQv::EffectPosition() const {
    engine::Transform* point = ActionPoint.Get();
    return point ? point->Position() : GetTransform().Position();
}

void InteractableObjectQv::Interact(PlayerQv& player) {
    // Read before the record is written: a second interaction with an object whose saved
    // interaction already took the item takes none.
    bool takesItem = NeedsItem();
    // Comes before BeInteract because an override may read it, as DoorQv does for its replay
    // state.
    if (data) data->SetIsInteracted(true);
    engine::Ref<InteractableObjectQv> self(this);
    BeInteract(player);
    // BeInteract may destroy this object; the weak reference shows that before any member is
    // touched again.
    if (!self) return;
    if (takesItem) RequireItem->Consume(1);
    if (data) {
        // Written through before it is reported: a kill in this frame keeps the use and the
        // item it took.
        engine::Prefs::Flush();
        engine::Log::Info("interacted: " + data->ID);
    }
    if (engine::ParticleSystem* e = effect.Get()) e->Play();
    TrapSfx::Spawn(recylableEffect, EffectPosition());
    TrapSfx::Play(interactSound);
}
