#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace KeloExtension::GUI {

// A pooled screen element that stays over a world object: after every frame's steps it writes
// GetAnchorPos() to its anchored position. Without a target it sits at (100, 100).
class TransformFollowerUI : public RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    TransformFollowerUI& SetFollowTarget(engine::Transform* target);
    TransformFollowerUI& SetParent(engine::RectTransform* parent);
    TransformFollowerUI& ResetTransform();
    TransformFollowerUI& ResetPos();
    glm::vec2 GetAnchorPos();
    // Scale to 1.3 / back to 1 over 0.2 s (in-out sine, game time).
    void ScaleUp();
    void ScaleDown();
    // atan2(y, x) in degrees.
    static float GetRightZAngle(glm::vec2 direction);

    bool notFollowByTransform = false;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::RectTransform> parent;
    glm::vec2 targetAnchorPos{0};
    engine::Tween tween;
    glm::vec3 targetPosition{0};
};

}  // namespace KeloExtension::GUI
