/*
 * Keeps a list of interactables in reach, filled and emptied by trigger events and handed out one
 * at a time by PopInteractableItem. Objects can be switched off without an exit event, so adding
 * and both queries first call DropGone. Loading a new world clears the list.
 */
#include "game/world/interact/InteractableTriggerQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/app/WorldLoaderQv.h"
#include "game/world/interact/InteractableObjectQv.h"

namespace {
// The interactable whose mainCollider `collider` is, on its object or a parent of it.
InteractableObjectQv* OwnerOf(engine::Collider& collider) {
    auto* object = collider.GetComponentInParent<InteractableObjectQv>(true);
    // An interactable's other colliders are turned away, so entering or leaving them does not
    // change the list.
    return object && object->mainCollider.Get() == &collider ? object : nullptr;
}
}  // namespace

void InteractableTriggerQv::Awake() {
    engine::Ref<InteractableTriggerQv> self(this);
    newWorld_ = WorldLoaderQv::OnLoadedNewWorld.Subscribe([self] {
        if (InteractableTriggerQv* me = self.Get()) me->Clear();
    });
}

void InteractableTriggerQv::OnDestroy() {
    newWorld_.Reset();
}

void InteractableTriggerQv::OnTriggerEnter(engine::Collider& other) {
    InteractableObjectQv* object = OwnerOf(other);
    if (!object) return;
    DropGone();
    // Keeps one entry per object; a repeated enter leaves its place in the order unchanged.
    bool listed = std::any_of(detectedObjects.begin(), detectedObjects.end(),
                              [&](const engine::Ref<InteractableObjectQv>& o) { return o.Get() == object; });
    if (!listed) detectedObjects.emplace_back(object);
}

void InteractableTriggerQv::OnTriggerExit(engine::Collider& other) {
    InteractableObjectQv* object = OwnerOf(other);
    if (!object) return;
    std::erase_if(detectedObjects, [&](const engine::Ref<InteractableObjectQv>& o) { return o.Get() == object; });
}

void InteractableTriggerQv::DropGone() {
    std::erase_if(detectedObjects, [](const engine::Ref<InteractableObjectQv>& o) {
        InteractableObjectQv* object = o.Get();
        return !object || !object->GetGameObject().ActiveInHierarchy() || !object->interactable();
    });
}

bool InteractableTriggerQv::HasObject() {
    // Stock is not checked here, so this can be true while PopInteractableItem returns null.
    DropGone();
    return !detectedObjects.empty();
}

InteractableObjectQv* InteractableTriggerQv::PopInteractableItem() {
    DropGone();
    // The test runs before the decrement: three entries give 2, 1, 0, and an empty list ends at
    // once without wrapping.
    for (size_t i = detectedObjects.size(); i-- > 0;) {
        InteractableObjectQv* object = detectedObjects[i].Get();
        // No null check is needed, as DropGone has just removed dead entries. With A, B, C listed
        // and C's item missing, B is returned and A, C remain.
        if (!object->CanBeOffered()) continue;
        detectedObjects.erase(detectedObjects.begin() + static_cast<std::ptrdiff_t>(i));
        return object;
    }
    return nullptr;
}
