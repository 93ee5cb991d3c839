/*
 * Helpers that set up canvas elements and convert between screen points and anchored positions;
 * the two position functions share one formula, with the second supplying the parent and anchor.
 */
#include "game/ui/GuiExtension.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace KeloExtension::GUI {

void GuiExtension::Show(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

void GuiExtension::Show(engine::Selectable* button, bool show) {
    if (button) button->GetGameObject().SetActive(show);
}

void GuiExtension::SetNativeSize(engine::Image& image) {
    if (!image.sprite) return;
    if (engine::RectTransform* r = image.Rect()) r->sizeDelta = image.sprite->Size();
}

glm::vec2 GuiExtension::AnchoredPositionIn(const engine::RectTransform& parent, glm::vec2 anchor,
                                           glm::vec2 screen) {
    glm::vec2 local = parent.ScreenToLocal(screen);
    glm::vec4 r = parent.Rect();
    // The rectangle is corner x, y plus size z, w. For (-100, -50, 200, 100) and anchor (1, 0) the
    // anchor point is (100, -50), so local point (30, 10) gives (-70, 60).
    return local - (glm::vec2(r.x, r.y) + glm::vec2(r.z, r.w) * anchor);
}

glm::vec2 GuiExtension::AnchoredPositionAt(const engine::RectTransform& child, glm::vec2 screen) {
    const engine::RectTransform* parent = child.ParentRect();
    // With no parent rectangle there is nothing to convert against, so the screen point comes back
    // unchanged.
    if (!parent) return screen;
    return AnchoredPositionIn(*parent, child.anchorMin, screen);
}

glm::vec2 GuiExtension::ScreenCenter(const engine::RectTransform& rect) {
    glm::vec4 r = rect.Rect();
    glm::vec3 p = rect.LocalToScreen() * glm::vec3(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 1);
    return {p.x, p.y};
}

}  // namespace KeloExtension::GUI
