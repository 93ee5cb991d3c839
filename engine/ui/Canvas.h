#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// How a canvas with a reference resolution scales to the screen.
//  - Expand: the whole reference rectangle fits inside the (safe) screen, whatever its shape:
//    scale = min(w / refW, h / refH). On a screen wider than the reference the height decides,
//    on a narrower one (a 4:3 tablet, a window taller than wide) the width does, so nothing
//    authored inside the reference rectangle ever leaves the screen.
//  - MatchWidthOrHeight: scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight);
//    a layout can then overflow a screen of another shape.
enum class CanvasScaleMode { Expand, MatchWidthOrHeight };

// The root of a UI tree drawn over the 3D view. Canvases draw in ascending sortOrder (higher is
// on top and wins pointer hits). With a reference resolution the canvas scales with the screen
// (see CanvasScaleMode), so layouts authored at the reference size keep their proportions.
// The children of a root canvas are laid out inside the screen's safe area (notch, rounded
// corners); graphics on the canvas's own object cover the whole screen, so a pop-up's dimmed
// backdrop reaches every edge. A camera canvas is laid out like an overlay.
class Canvas final : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    glm::vec2 referenceResolution{1920, 1080};  // zero = no scaling (1 canvas unit = 1 pixel)
    CanvasScaleMode screenMatchMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;  // with MatchWidthOrHeight: 0 = match width, 1 = match height
    // False for full-screen curtains: children are laid out over the whole screen.
    bool fitSafeArea = true;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Pixels per canvas unit for the current screen (fitted to the safe area when fitSafeArea).
    float ScaleFactor() const;
    // The whole screen's size in canvas units.
    glm::vec2 CanvasSize() const;
    // The rectangle the root's children are laid out in, in canvas units (x, y from the screen's
    // lower-left corner, w, h): the safe area, or the whole screen without fitSafeArea.
    glm::vec4 LayoutRect() const;
    // False for a canvas nested inside another (it is drawn as part of its parent).
    bool IsRoot() const;

private:
    glm::vec4 Area() const;  // [px] the area the canvas fits into
};

}  // namespace engine

ENGINE_ENUM(engine::CanvasRenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1});
ENGINE_ENUM(engine::CanvasScaleMode, {"Expand", 0}, {"MatchWidthOrHeight", 1});
