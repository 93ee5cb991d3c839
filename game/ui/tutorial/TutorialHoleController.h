#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

// The touch filter of a tutorial overlay: while active the overlay (the graphic on this object)
// takes a touch only outside the hole rectangle, so a touch in the hole reaches what lies
// beneath; while inactive it takes every touch.
class TutorialHoleController : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Whether the overlay takes a touch at `screen` [px]; also sets IsInTutorialZone.
    bool IsRaycastLocationValid(glm::vec2 screen) const;

    engine::Ref<engine::RectTransform> m_RectTransform;  // the hole; this object's when unset
    // The last touch asked about fell in the hole.
    static inline bool IsInTutorialZone = false;

private:
    engine::Ref<engine::Graphic> overlay_;
};
