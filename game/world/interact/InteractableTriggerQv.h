#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class InteractableObjectQv;

// The player's reach: a trigger volume on a child of the player that lists the interactable
// objects whose mainCollider is inside, in the order they came in. Entries are weak: an object
// destroyed, deactivated or made non-interactable while listed is dropped.
class InteractableTriggerQv : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The last listed object the player's stock lets it act on, taken off the list (it comes
    // back when its collider leaves and enters again); null when none qualifies. Objects whose
    // item is missing stay listed.
    InteractableObjectQv* PopInteractableItem();
    bool HasObject();
    void Clear() { detectedObjects.clear(); }

    std::vector<engine::Ref<InteractableObjectQv>> detectedObjects;

private:
    void DropGone();
    engine::Subscription newWorld_;
};
