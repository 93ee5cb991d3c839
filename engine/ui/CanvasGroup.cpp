/*
 * Passes the group's four settings to the field visitor, after those of the base class.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
