/*
 * Exposes the group's settings to field visitors and tells the UiSystem, when the runtime has one,
 * that the UI changed whenever the group is switched on or off, since that alters the subtree
 * below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::OnEnable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

void CanvasGroup::OnDisable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

}  // namespace engine
