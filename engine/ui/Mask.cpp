/*
 * Exposes one display flag as a field and tells the UI system, if the runtime has one, that
 * something changed whenever this component is enabled or disabled.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Mask::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("showMaskGraphic", showMaskGraphic);
}

void Mask::OnEnable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

void Mask::OnDisable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

}  // namespace engine
