/*
 * Flattens the live UI tree into arrays and then computes where each element sits, how opaque it
 * is and what clips it. Build walks the canvases and records nodes, their graphics and one node
 * range per root canvas; Place then fills one placement per node from its parent's. Build must run
 * first, and again once objects or components appear, vanish or change their live state, because
 * the nodes hold plain pointers. Place can be repeated over the same nodes when only positions,
 * sizes or opacity have changed.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

template <class T>
T* LivePart(GameObject& go) {
    T* part = go.GetComponent<T>();
    return part && part->IsLive() ? part : nullptr;
}

// Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 yield x
// = 20, width 0.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiLayout::Build(const std::vector<Canvas*>& canvases) {
    roots_.clear();
    nodes_.clear();
    graphics_.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsRoot()) continue;
        // The count is filled in after the walk, when the number of nodes added is known. An
        // inactive canvas keeps a count of 0.
        Root root{canvas, static_cast<uint32_t>(nodes_.size()), 0};
        Add(canvas->GetGameObject(), -1);
        root.nodeCount = static_cast<uint32_t>(nodes_.size()) - root.firstNode;
        roots_.push_back(root);
    }
    placements_.resize(nodes_.size());
}

// Depth first, with the parent stored before its children. Place relies on this order to finish a
// parent before its children read it. An inactive object drops its whole subtree.
void UiLayout::Add(GameObject& go, int parent) {
    if (!go.ActiveInHierarchy()) return;
    Node n{&go,
           LivePart<RectTransform>(go),
           LivePart<CanvasGroup>(go),
           LivePart<Mask>(go),
           LivePart<Selectable>(go),
           parent,
           static_cast<uint32_t>(graphics_.size()),
           0};
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (g->IsLive()) graphics_.push_back(g);
    }
    // Taken before the children are visited, so the range covers this object's own graphics only.
    n.graphicCount = static_cast<uint32_t>(graphics_.size()) - n.firstGraphic;
    // Children get an index, not a pointer, because nodes_ may reallocate as it grows.
    const int self = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    for (Transform* child : go.GetTransform().Children()) Add(child->GetGameObject(), self);
}

void UiLayout::Place() {
    // Canvases draw in ascending sortOrder; equal ones keep creation order. Few canvases, so an
    // insertion sort (stable, no allocation).
    for (size_t i = 1; i < roots_.size(); ++i) {
        Root r = roots_[i];
        size_t j = i;
        // The strict comparison leaves equal sortOrders in place. Only the roots move; their node
        // ranges still point at the same nodes.
        for (; j > 0 && roots_[j - 1].canvas->sortOrder > r.canvas->sortOrder; --j) roots_[j] = roots_[j - 1];
        roots_[j] = r;
    }
    const glm::vec2 screen(Screen::Width(), Screen::Height());
    for (const Root& root : roots_) {
        const float k = root.canvas->ScaleFactor();
        const glm::vec2 size = root.canvas->CanvasSize();
        for (uint32_t i = root.firstNode; i < root.firstNode + root.nodeCount; ++i) {
            const Node& n = nodes_[i];
            UiPlacement& v = placements_[i];
            if (n.parent < 0) {
                // The root's own graphics cover the screen; its children sit in its layout
                // rectangle (the safe area).
                v = {glm::mat3(k, 0, 0, 0, k, 0, 0, 0, 1),
                     {0, 0, size.x, size.y},
                     root.canvas->LayoutRect(),
                     1,
                     true,
                     false,
                     glm::vec4(0),
                     false,
                     glm::vec4(0)};
            } else {
                const UiPlacement& p = placements_[n.parent];
                // Copies matrix, opacity and blocking from the parent, which is all an object
                // without a rectangle needs besides the area and clip set below.
                v = p;
                // For a root, inner is the layout rectangle while rect is the full canvas, so
                // children must start from inner.
                v.rect = p.inner;
                v.clip = p.childClip;
                v.clipRect = p.childClipRect;
                if (n.rect) {
                    v.matrix = RectTransform::Compose(p.matrix, p.inner, *n.rect);
                    // The nearest element above with a rectangle sizes this one (the screen when none).
                    int above = n.parent;
                    while (above >= 0 && !nodes_[above].rect) above = nodes_[above].parent;
                    v.rect = n.rect->RectIn(above >= 0 ? glm::vec2(placements_[above].inner.z,
                                                                   placements_[above].inner.w)
                                                       : screen);
                }
                v.inner = v.rect;
            }
            if (const CanvasGroup* g = n.group) {
                // Opacity multiplies down the tree: 0.5 inside 0.5 gives 0.25, unless the group
                // ignores its parents and starts afresh.
                v.alpha = g->ignoreParentGroups ? g->alpha : v.alpha * g->alpha;
                v.blocks = g->ignoreParentGroups ? g->blocksRaycasts : v.blocks && g->blocksRaycasts;
            }
            // A mask clips what is below it, not itself.
            v.childClip = v.clip;
            v.childClipRect = v.clipRect;
            if (n.mask && n.rect) {
                // Clip rectangles are axis-aligned in screen pixels, so a rotated mask clips to
                // the bounds of its four transformed corners.
                glm::vec2 lo(1e30f), hi(-1e30f);
                for (glm::vec2 c :
                     {glm::vec2(v.rect.x, v.rect.y), glm::vec2(v.rect.x + v.rect.z, v.rect.y + v.rect.w),
                      glm::vec2(v.rect.x, v.rect.y + v.rect.w), glm::vec2(v.rect.x + v.rect.z, v.rect.y)}) {
                    glm::vec2 q(v.matrix * glm::vec3(c, 1));
                    lo = glm::min(lo, q);
                    hi = glm::max(hi, q);
                }
                glm::vec4 r(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
                // A mask inside another can only narrow the visible area, hence the intersection
                // with the clip it inherited.
                v.childClipRect = v.clip ? Intersect(v.clipRect, r) : r;
                v.childClip = true;
            }
        }
    }
}

}  // namespace engine
