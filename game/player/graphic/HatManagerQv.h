#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class Transform;
}
class HatDataZ;

// Wears one hat on a character model: the hat record's pooled model on the slot transform its
// Slot names (a HatSlot: Hat on the head, Glass over the eyes). On the model's root.
class HatManagerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Recycles the current hat, then wears `data`'s model (none when it has no template or its
    // slot is missing). Returns the hat worn, or nullptr.
    KeloExtension::RecyclableObject* ChangeHat(const HatDataZ& data);
    void RemoveHat();
    KeloExtension::RecyclableObject* CurrentHat() const { return currentHat.Get(); }

    std::vector<engine::Ref<engine::Transform>> slots;  // indexed by HatSlot
    engine::Ref<KeloExtension::RecyclableObject> currentHat;
};
