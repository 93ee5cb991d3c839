#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// Scrolls its `content` inside its own rectangle (the viewport) by dragging; the content
// stays within the viewport's edges.
class ScrollRect final : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    void Fields(FieldVisitor& v) override;
    bool WantsPress() const override { return false; }
    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    // 0..1 scroll position along each axis (0 = start: left, top).
    glm::vec2 NormalizedPosition() const;
    void Clamp();
};

}  // namespace engine
