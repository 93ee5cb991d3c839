#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Selectable;
}  // namespace engine

namespace KeloExtension::GUI {

// Small canvas helpers shared by the screens and widgets.
class GuiExtension {
public:
    // Shows or hides an element; nothing when it is not there.
    static void Show(engine::GameObject* go, bool show);
    static void Show(engine::Selectable* button, bool show);
    // Sizes the image's rectangle to its sprite's pixel size (nothing without a sprite).
    static void SetNativeSize(engine::Image& image);
    // The anchored position that puts `child`'s pivot on a screen point (pixels, origin
    // bottom-left); `child`'s anchors are taken as a point (anchorMin).
    static glm::vec2 AnchoredPositionAt(const engine::RectTransform& child, glm::vec2 screen);
    // The anchored position that puts an element with point anchors `anchor` inside `parent` at
    // the screen point.
    static glm::vec2 AnchoredPositionIn(const engine::RectTransform& parent, glm::vec2 anchor,
                                        glm::vec2 screen);
    // Screen point of a rectangle's centre.
    static glm::vec2 ScreenCenter(const engine::RectTransform& rect);
};

}  // namespace KeloExtension::GUI
