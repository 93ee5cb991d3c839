/*
 * Hands the tint colour to a visitor after the base fields.
 */
#include "engine/render/ScreenTint.h"

#include "engine/core/Fields.h"

namespace engine {

void ScreenTint::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color);
}

}  // namespace engine
