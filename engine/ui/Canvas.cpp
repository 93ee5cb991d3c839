/*
 * Works out how a canvas maps to the screen and keeps the UiSystem informed about it. The scale
 * comes from Area in pixels, and both sizes in canvas units are pixels divided by that scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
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
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("fitSafeArea", fitSafeArea);
}

glm::vec4 Canvas::Area() const {
    if (fitSafeArea) return Screen::SafeArea();
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// A runtime without a UiSystem gives null, and the canvas then stays unregistered.
void Canvas::OnEnable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->Unregister(*this);
}

// A new parent can turn a root canvas into a nested one or back, see IsRoot.
void Canvas::OnTransformParentChanged() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

float Canvas::ScaleFactor() const {
    // Written as a negated test so that NaN also means no scaling.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
    const glm::vec4 area = Area();
    const float kw = area.z / referenceResolution.x, kh = area.w / referenceResolution.y;
    if (screenMatchMode == CanvasScaleMode::Expand) return std::min(kw, kh);
    const float m = std::isfinite(matchWidthOrHeight) ? glm::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    // Blending logarithms lets opposite ratios cancel: kw 2 and kh 0.5 at m 0.5 give 1, where a
    // plain average would give 1.25.
    return std::exp2(std::log2(kw) + (std::log2(kh) - std::log2(kw)) * m);
}

glm::vec2 Canvas::CanvasSize() const {
    const float k = ScaleFactor();
    return {Screen::Width() / k, Screen::Height() / k};
}

// The offset is scaled too: an area of (100, 0, 3840, 2160) at scale 2 becomes (50, 0, 1920,
// 1080).
glm::vec4 Canvas::LayoutRect() const {
    return Area() / ScaleFactor();
}

// The search starts at the parent, so the canvas cannot find itself.
bool Canvas::IsRoot() const {
    Transform* p = GetTransform().Parent();
    return !p || !p->GetGameObject().GetComponentInParent<Canvas>(true);
}

}  // namespace engine
