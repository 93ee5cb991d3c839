/*
 * Keeps a screen element over a world point by recomputing its anchored position in LateUpdate.
 * The setters return the element so that a spawner can chain them; target and parent must be set
 * before ResetPos, which places the element at once instead of waiting for the next LateUpdate.
 * The projection itself is left to TransformFollowerManager.
 */
#include "game/ui/widgets/TransformFollowerUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/TransformFollowerManager.h"

namespace KeloExtension::GUI {

void TransformFollowerUI::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    v("notFollowByTransform", notFollowByTransform);
}

void TransformFollowerUI::Awake() {
    rect = GetComponent<engine::RectTransform>();
}

void TransformFollowerUI::Start() {
    // Only fills a gap: a parent already given through SetParent is kept.
    if (!parent && rect) parent = rect->ParentRect();
}

TransformFollowerUI& TransformFollowerUI::SetFollowTarget(engine::Transform* t) {
    target = t;
    // A snapshot for notFollowByTransform; a null target leaves the previous snapshot in place.
    if (t) targetPosition = t->Position();
    return *this;
}

TransformFollowerUI& TransformFollowerUI::SetParent(engine::RectTransform* p) {
    parent = p;
    return *this;
}

TransformFollowerUI& TransformFollowerUI::ResetTransform() {
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    GetTransform().SetLocalScale(glm::vec3(1));
    return *this;
}

TransformFollowerUI& TransformFollowerUI::ResetPos() {
    if (rect) rect->anchoredPosition = GetAnchorPos();
    return *this;
}

glm::vec2 TransformFollowerUI::GetAnchorPos() {
    TransformFollowerManager* m = TransformFollowerManager::Ins();
    engine::RectTransform* p = parent ? parent.Get() : (rect ? rect->ParentRect() : nullptr);
    if (!m || !p) return {100, 100};
    // Tested before the target, so an element held at the snapshot stays there even after its
    // target is gone.
    if (notFollowByTransform) return m->GetAnchorPos(*p, targetPosition);
    if (engine::Transform* t = target.Get()) return m->GetAnchorPos(*p, t->Position());
    return {100, 100};
}

void TransformFollowerUI::LateUpdate() {
    targetAnchorPos = GetAnchorPos();
    if (rect) rect->anchoredPosition = targetAnchorPos;
}

void TransformFollowerUI::ScaleUp() {
    // Without this, ScaleUp soon after ScaleDown would leave two tweens writing the same scale.
    tween.Kill();
    tween = engine::Tweens::Scale(GetTransform(), 1.3f, 0.2f).SetEase(engine::Ease::InOutSine);
}

void TransformFollowerUI::ScaleDown() {
    tween.Kill();
    tween = engine::Tweens::Scale(GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::InOutSine);
}

float TransformFollowerUI::GetRightZAngle(glm::vec2 d) {
    // (1, 0) gives 0, (0, 1) gives 90 and (0, -1) gives -90.
    return glm::degrees(std::atan2(d.y, d.x));
}

}  // namespace KeloExtension::GUI
