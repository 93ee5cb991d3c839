/*
 * Routes touches to UI handlers and turns the placed elements into triangles for the renderer.
 * Raycast and Draw both get their elements from Layout, which flattens the canvas trees again only
 * when the version counter has moved, but places them on each call. ProcessPointers keeps one
 * entry per finger from its Began touch until it ends or disappears, and that entry remembers
 * which components get the callbacks. Handlers may change the scene at any callback, so they are
 * held as Refs and checked again before each use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Tests the clip rectangle in screen pixels, then takes the point into the element's local space,
// so rotated and scaled elements are tested by their true shape. Padding is in local units and
// does not widen the clip. With rect (-50, -20, 100, 40) and padding 10, local x from -60 to 60
// and y from -30 to 30 count as inside, edges included.
bool Contains(const UiPlacement& v, glm::vec2 screen, float padding = 0) {
    if (v.clip && (screen.x < v.clipRect.x || screen.y < v.clipRect.y ||
                   screen.x > v.clipRect.x + v.clipRect.z || screen.y > v.clipRect.y + v.clipRect.w)) {
        return false;
    }
    float det = glm::determinant(v.matrix);
    // An element scaled to nothing has no inverse matrix, so it catches no pointer.
    if (std::abs(det) < 1e-12f) return false;
    glm::vec2 p(glm::inverse(v.matrix) * glm::vec3(screen, 1));
    return p.x >= v.rect.x - padding && p.y >= v.rect.y - padding && p.x <= v.rect.x + v.rect.z + padding &&
           p.y <= v.rect.y + v.rect.w + padding;
}

// Climbs from the hit object to its parents and returns the first enabled handler that the
// predicate accepts; on one object, component order decides. This lets a label inside a button
// pass its touch up to the button.
template <class Pred>
Component* FindHandler(GameObject* from, Pred pred) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && pred(*h)) return c.get();
        }
        // Tested after the object's components, so a handler on the canvas object itself is still
        // found, but nothing above it is.
        if (t->GetGameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Looks at the component anew before each callback, because an earlier callback may have disabled
// it; the event is then dropped.
PointerHandler* AsHandler(const Ref<Component>& r) {
    Component* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {}

UiSystem* UiSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas& canvas) {
    canvases_.Add(&canvas);
    MarkChanged();
}

void UiSystem::Unregister(Canvas& canvas) {
    canvases_.Remove(&canvas);
    MarkChanged();
}

const UiLayout& UiSystem::Layout() const {
    // The counters start at 1 and 0, so the first call builds. Later changes only raise version_,
    // and however many came in between, they cost a single rebuild here.
    if (builtVersion_ != version_) {
        builtVersion_ = version_;
        scratch_.assign(canvases_.Items().begin(), canvases_.Items().end());
        layout_.Build(scratch_);
    }
    // Elements can move or resize without a change of shape, so placing cannot be skipped along
    // with the build. The result is one shared object that the next call places again.
    layout_.Place();
    return layout_;
}

Graphic* UiSystem::Raycast(glm::vec2 screen) const {
    const UiLayout& layout = Layout();
    const auto& roots = layout.Roots();
    // Roots are in drawing order, so the walk goes backwards and the topmost canvas with a hit
    // wins.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Graphic* hit = nullptr;
        for (uint32_t i = it->firstNode; i < it->firstNode + it->nodeCount; ++i) {
            const UiLayout::Node& n = layout.Nodes()[i];
            const UiPlacement& v = layout.PlacementOf(i);
            if (!v.blocks) continue;
            for (uint32_t k = n.firstGraphic; k < n.firstGraphic + n.graphicCount; ++k) {
                Graphic* g = layout.GraphicAt(k);
                // Negative padding is clamped to zero, so it cannot shrink the target. The filter
                // runs last, only for points already inside.
                if (g->raycastTarget && Contains(v, screen, std::max(0.0f, g->raycastPadding)) &&
                    (!g->raycastFilter || g->raycastFilter(screen)))
                    hit = g;  // later = on top
            }
        }
        if (hit) return hit;
    }
    return nullptr;
}

GameObject* UiSystem::PressedObject(int fingerId) const {
    auto it = pointers_.find(fingerId);
    if (it == pointers_.end() || !it->second.press) return nullptr;
    return &it->second.press->GetGameObject();
}

void UiSystem::ProcessPointers() {
    InputState* input = runtime_.Get<InputState>();
    if (!input) return;
    // Copy: handlers may change the scene (and so the touches' targets) while we route.
    std::vector<Touch> touches = input->Touches();
    for (const Touch& t : touches) {
        PointerEvent e;
        e.pointerId = t.fingerId;
        e.position = t.position;
        if (t.phase == TouchPhase::Began) {
            Graphic* hit = Raycast(t.position);
            GameObject* go = hit ? &hit->GetGameObject() : nullptr;
            Pointer p;
            // Press and drag handlers are searched for separately, so a button inside a scrolling
            // list can take the press while the list takes the drag.
            p.press = Ref<Component>(FindHandler(go, [](PointerHandler& h) { return h.WantsPress(); }));
            p.drag = Ref<Component>(FindHandler(go, [](PointerHandler& h) { return h.WantsDrag(); }));
            p.pressPosition = p.lastPosition = t.position;
            pointers_[t.fingerId] = p;
            e.pressPosition = t.position;
            if (PointerHandler* h = AsHandler(p.press)) h->OnPointerDown(e);
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        // A touch whose beginning was not routed here has no entry and is ignored until it ends.
        if (it == pointers_.end()) continue;
        Pointer& p = it->second;
        e.pressPosition = p.pressPosition;
        e.delta = t.position - p.lastPosition;
        p.lastPosition = t.position;
        // Measured from the press point, not from the last frame, so slow movement adds up: with a
        // threshold of 10, steps of 6 and then 5 pixels the same way start the drag on the second
        // step, with a delta of only 5.
        if (!p.dragging && p.drag && glm::length(t.position - p.pressPosition) >= dragThreshold) {
            p.dragging = true;
            // Once another component takes over the drag, the press can no longer become a click.
            // A component that handles both keeps its chance.
            if (p.drag != p.press) p.eligibleForClick = false;
            e.dragging = true;
            if (PointerHandler* h = AsHandler(p.drag)) h->OnBeginDrag(e);
        }
        e.dragging = p.dragging;
        if (p.dragging && e.delta != glm::vec2(0)) {
            if (PointerHandler* h = AsHandler(p.drag)) h->OnDrag(e);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied and erased before the callbacks, so PressedObject already reports nothing for
            // this finger while they run. The order is up, end of drag, click.
            Pointer done = p;
            pointers_.erase(it);
            if (PointerHandler* h = AsHandler(done.press)) h->OnPointerUp(e);
            if (done.dragging) {
                if (PointerHandler* h = AsHandler(done.drag)) h->OnEndDrag(e);
            }
            if (t.phase == TouchPhase::Ended && done.eligibleForClick && done.press) {
                // Cast again at the release point, after the callbacks above may have changed the
                // UI. The click counts only if the search ends at the same component that took the
                // press; a canceled touch gets none.
                Graphic* hit = Raycast(t.position);
                Component* under = FindHandler(hit ? &hit->GetGameObject() : nullptr,
                                               [](PointerHandler& h) { return h.WantsPress(); });
                if (under && under == done.press.Get()) {
                    if (PointerHandler* h = AsHandler(done.press)) h->OnPointerClick(e);
                }
            }
        }
    }
    // Fingers that vanished without an end (focus lost) release what they held.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (input->FindTouch(it->first)) {
            ++it;
            continue;
        }
        Pointer done = it->second;
        // erase returns the next entry, which keeps the loop valid after the removal.
        it = pointers_.erase(it);
        PointerEvent e;
        if (PointerHandler* h = AsHandler(done.press)) h->OnPointerUp(e);
    }
}

void UiSystem::Draw() {
    if (runtime_.IsHeadless()) return;  // nothing is shown
    Renderer* renderer = runtime_.Get<Renderer>();
    if (!renderer) return;
    QuadList& out = renderer->Ui();
    const UiLayout& layout = Layout();
    for (const UiLayout::Root& root : layout.Roots()) {
        for (uint32_t i = root.firstNode; i < root.firstNode + root.nodeCount; ++i) {
            const UiLayout::Node& n = layout.Nodes()[i];
            const UiPlacement& v = layout.PlacementOf(i);
            // Skips this element only; its children are nodes of their own with their own alpha.
            if (v.alpha <= 0 || n.graphicCount == 0) continue;
            // Hides just the mask's own graphics. The clipping of its children is already in their
            // placements.
            if (n.mask && !n.mask->showMaskGraphic) continue;
            for (uint32_t k = n.firstGraphic; k < n.firstGraphic + n.graphicCount; ++k) {
                Graphic* g = layout.GraphicAt(k);
                const UiGeometry& geometry = g->Geometry(v.rect);
                if (geometry.triangles.empty()) continue;
                glm::vec4 tint(1);
                // Only the graphic that the selectable names as its target takes the state tint;
                // others on the object keep white, which changes nothing.
                if (const Selectable* s = n.selectable; s && s->targetGraphic.Get() == g) {
                    Color c = s->CurrentTint();
                    tint = {c.r, c.g, c.b, c.a};
                }
                tint.a *= v.alpha;
                const glm::vec4 color(g->color.r, g->color.g, g->color.b, g->color.a);
                out.SetClip(v.clip, glm::ivec4(glm::round(v.clipRect)));
                // Whole triangles only: 7 vertices give two triangles and the last vertex is left
                // out. Adding to t rather than subtracting from the size avoids unsigned
                // wrap-around on short lists.
                for (size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
                    QuadVertex tri[3];
                    for (int c = 0; c < 3; ++c) {
                        const UiVertex& u = geometry.triangles[t + c];
                        // Vertex, graphic and tint colors multiply. A graphic alpha of 0.8 under a
                        // placement alpha of 0.5 gives 0.4 for an opaque vertex and tint.
                        tri[c] = {glm::vec3(glm::vec2(v.matrix * glm::vec3(u.position, 1)), 0), u.uv,
                                  u.color * color * tint};
                    }
                    out.Triangle(geometry.texture, tri);
                }
            }
        }
    }
    // Ends the last element's clip, so quads added to this list afterwards are not cut by it.
    out.SetClip(false);
}

}  // namespace engine
