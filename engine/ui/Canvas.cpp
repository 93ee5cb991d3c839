#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("renderMode", renderMode);
    v("sortOrder", sortOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->Unregister(*this);
}

void Canvas::OnTransformParentChanged() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = std::log2(Screen::Width() / referenceResolution.x);
    float h = std::log2(Screen::Height() / referenceResolution.y);
    float m = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

glm::vec2 Canvas::CanvasSize() const {
    float k = ScaleFactor();
    return {Screen::Width() / k, Screen::Height() / k};
}

bool Canvas::IsRoot() const {
    Transform* p = GetTransform().Parent();
    return !p || !p->GetGameObject().GetComponentInParent<Canvas>(true);
}

}  // namespace engine
