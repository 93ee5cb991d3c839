#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree drawn over the 3D view. Canvases draw in ascending sortOrder (higher is
// on top and wins pointer hits). With a reference resolution the canvas scales with the screen:
// scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so layouts authored at
// the reference size keep their proportions. A camera canvas is laid out like an overlay.
class Canvas final : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    glm::vec2 referenceResolution{1920, 1080};  // zero = no scaling (1 canvas unit = 1 pixel)
    float matchWidthOrHeight = 0.5f;            // 0 = match width, 1 = match height

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    glm::vec2 CanvasSize() const;
    // False for a canvas nested inside another (it is drawn as part of its parent).
    bool IsRoot() const;
};

}  // namespace engine

ENGINE_ENUM(engine::CanvasRenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1});
