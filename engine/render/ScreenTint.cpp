/*
 * Joins the runtime's renderer while enabled and leaves it when disabled; in a runtime without a
 * renderer service both steps do nothing, so the component can still exist there.
 */
#include "engine/render/ScreenTint.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

void ScreenTint::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color);
}

void ScreenTint::OnEnable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Register(*this);
}

void ScreenTint::OnDisable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Unregister(*this);
}

}  // namespace engine
