#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Fades and gates a UI subtree: alpha multiplies every graphic below; interactable = false
// disables the selectables below; blocksRaycasts = false lets pointers pass through the subtree.
// ignoreParentGroups stops the effect of groups above.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
