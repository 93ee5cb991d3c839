#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// A place the player keeps carried items in (the hand, the back). Its items hang on `slot`,
// the character model's anchor, or on the storage's own object while no model gives one.
class ItemStorageQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    engine::Transform* Slot() const;
    // Moves the items onto the current slot.
    virtual void UpdateSlot() = 0;

    engine::Ref<engine::Transform> slot;  // may be empty
};
