/*
 * Passes the mask's one setting to the field visitor.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Fields.h"

namespace engine {

void Mask::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
