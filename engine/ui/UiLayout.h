#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Mask;
class RectTransform;
class Selectable;

// Where one UI element is on screen this frame, with what its groups and masks above it say.
struct UiPlacement {
    glm::mat3 matrix;    // element local space to screen pixels
    glm::vec4 rect;      // local x, y, w, h
    glm::vec4 inner;     // the rectangle its children are placed in (a root canvas's safe area)
    float alpha;
    bool blocks;
    bool clip;
    glm::vec4 clipRect;  // screen x, y, w, h
    bool childClip;      // what the elements below inherit (this element's mask included)
    glm::vec4 childClipRect;
};

// The root canvases' trees flattened into one list, parents before children in drawing order,
// each element with the UI parts of its object found once. Rebuilt only when the UI's shape
// changed (a UI part joined or left, an element moved in the hierarchy); placed each time it is
// asked, top down, every rectangle once from its parent's.
class UiLayout {
public:
    struct Node {
        GameObject* object;
        RectTransform* rect;  // may be null (the element takes its parent's place)
        CanvasGroup* group;
        Mask* mask;
        Selectable* selectable;
        int parent;  // index of the node above, -1 for a canvas
        uint32_t firstGraphic, graphicCount;
    };
    struct Root {
        Canvas* canvas;
        uint32_t firstNode, nodeCount;
    };

    // Flattens the trees of these canvases (in their given order; nested canvases are skipped).
    void Build(const std::vector<Canvas*>& canvases);
    // Places every node for the current screen.
    void Place();

    // Roots in drawing order (ascending sortOrder, ties in creation order); sorted by Place.
    const std::vector<Root>& Roots() const { return roots_; }
    const std::vector<Node>& Nodes() const { return nodes_; }
    Graphic* GraphicAt(uint32_t index) const { return graphics_[index]; }
    const UiPlacement& PlacementOf(uint32_t node) const { return placements_[node]; }

private:
    void Add(GameObject& object, int parent);

    std::vector<Root> roots_;
    std::vector<Node> nodes_;
    std::vector<Graphic*> graphics_;
    std::vector<UiPlacement> placements_;
};

}  // namespace engine
