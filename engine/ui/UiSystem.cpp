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

struct Visit {
    glm::mat3 matrix;
    glm::vec4 rect;
    float alpha;
    bool blocks;
    bool clip;
    glm::vec4 clipRect;  // screen x, y, w, h
};

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Walks a canvas's tree in drawing order (parents before children, siblings in order).
template <class Fn>
void Walk(GameObject& go, const Visit& parent, bool isRoot, Fn&& fn) {
    if (!go.ActiveInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    Visit v = parent;
    if (!isRoot && rt) {
        v.matrix = RectTransform::Compose(parent.matrix, parent.rect, *rt);
        v.rect = rt->Rect();
    }
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        v.alpha = g->ignoreParentGroups ? g->alpha : v.alpha * g->alpha;
        v.blocks = g->ignoreParentGroups ? g->blocksRaycasts : v.blocks && g->blocksRaycasts;
    }
    fn(go, v);
    if (auto* m = go.GetComponent<Mask>(); m && m->Enabled() && rt) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (glm::vec2 c :
             {glm::vec2(v.rect.x, v.rect.y), glm::vec2(v.rect.x + v.rect.z, v.rect.y + v.rect.w),
              glm::vec2(v.rect.x, v.rect.y + v.rect.w), glm::vec2(v.rect.x + v.rect.z, v.rect.y)}) {
            glm::vec2 p(v.matrix * glm::vec3(c, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        glm::vec4 r(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
        v.clipRect = v.clip ? Intersect(v.clipRect, r) : r;
        v.clip = true;
    }
    // The root's own graphics cover the screen; its children sit in the canvas's safe area.
    if (Canvas* c = isRoot ? go.GetComponent<Canvas>() : nullptr) v.rect = c->LayoutRect();
    for (Transform* child : go.GetTransform().Children()) Walk(child->GetGameObject(), v, false, fn);
}

std::vector<Canvas*> SortedCanvases(Runtime& rt) {
    std::vector<Canvas*> out;
    for (Canvas* c : rt.FindObjectsOfType<Canvas>()) {
        if (c->Enabled() && c->IsRoot()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

Visit RootVisit(Canvas& c) {
    float k = c.ScaleFactor();
    glm::vec2 size = c.CanvasSize();
    return {glm::mat3(k, 0, 0, 0, k, 0, 0, 0, 1), {0, 0, size.x, size.y}, 1, true, false, glm::vec4(0)};
}

bool Contains(const Visit& v, glm::vec2 screen, float padding = 0) {
    if (v.clip && (screen.x < v.clipRect.x || screen.y < v.clipRect.y ||
                   screen.x > v.clipRect.x + v.clipRect.z || screen.y > v.clipRect.y + v.clipRect.w)) {
        return false;
    }
    float det = glm::determinant(v.matrix);
    if (std::abs(det) < 1e-12f) return false;
    glm::vec2 p(glm::inverse(v.matrix) * glm::vec3(screen, 1));
    return p.x >= v.rect.x - padding && p.y >= v.rect.y - padding && p.x <= v.rect.x + v.rect.z + padding &&
           p.y <= v.rect.y + v.rect.w + padding;
}

template <class Pred>
Component* FindHandler(GameObject* from, Pred pred) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && pred(*h)) return c.get();
        }
        if (t->GetGameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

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

Graphic* UiSystem::Raycast(glm::vec2 screen) const {
    auto canvases = SortedCanvases(runtime_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* hit = nullptr;
        Walk((*it)->GetGameObject(), RootVisit(**it), true, [&](GameObject& go, const Visit& v) {
            if (!v.blocks) return;
            for (Graphic* g : go.GetComponents<Graphic>()) {
                if (g->Enabled() && g->raycastTarget && Contains(v, screen, std::max(0.0f, g->raycastPadding)))
                    hit = g;  // later = on top
            }
        });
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
            p.press = Ref<Component>(FindHandler(go, [](PointerHandler& h) { return h.WantsPress(); }));
            p.drag = Ref<Component>(FindHandler(go, [](PointerHandler& h) { return h.WantsDrag(); }));
            p.pressPosition = p.lastPosition = t.position;
            pointers_[t.fingerId] = p;
            e.pressPosition = t.position;
            if (PointerHandler* h = AsHandler(p.press)) h->OnPointerDown(e);
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) continue;
        Pointer& p = it->second;
        e.pressPosition = p.pressPosition;
        e.delta = t.position - p.lastPosition;
        p.lastPosition = t.position;
        if (!p.dragging && p.drag && glm::length(t.position - p.pressPosition) >= dragThreshold) {
            p.dragging = true;
            if (p.drag != p.press) p.eligibleForClick = false;
            e.dragging = true;
            if (PointerHandler* h = AsHandler(p.drag)) h->OnBeginDrag(e);
        }
        e.dragging = p.dragging;
        if (p.dragging && e.delta != glm::vec2(0)) {
            if (PointerHandler* h = AsHandler(p.drag)) h->OnDrag(e);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Pointer done = p;
            pointers_.erase(it);
            if (PointerHandler* h = AsHandler(done.press)) h->OnPointerUp(e);
            if (done.dragging) {
                if (PointerHandler* h = AsHandler(done.drag)) h->OnEndDrag(e);
            }
            if (t.phase == TouchPhase::Ended && done.eligibleForClick && done.press) {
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
        it = pointers_.erase(it);
        PointerEvent e;
        if (PointerHandler* h = AsHandler(done.press)) h->OnPointerUp(e);
    }
}

void UiSystem::Draw() {
    Renderer* renderer = runtime_.Get<Renderer>();
    if (!renderer) return;
    QuadList& out = renderer->Ui();
    UiGeometry geometry;
    for (Canvas* canvas : SortedCanvases(runtime_)) {
        Walk(canvas->GetGameObject(), RootVisit(*canvas), true, [&](GameObject& go, const Visit& v) {
            if (v.alpha <= 0) return;
            for (Graphic* g : go.GetComponents<Graphic>()) {
                if (!g->Enabled()) continue;
                if (auto* m = go.GetComponent<Mask>(); m && m->Enabled() && !m->showMaskGraphic) continue;
                geometry.texture = nullptr;
                geometry.triangles.clear();
                g->Populate(geometry, v.rect);
                if (geometry.triangles.empty()) continue;
                glm::vec4 tint(1);
                if (auto* s = go.GetComponent<Selectable>(); s && s->targetGraphic.Get() == g) {
                    Color c = s->CurrentTint();
                    tint = {c.r, c.g, c.b, c.a};
                }
                tint.a *= v.alpha;
                out.SetClip(v.clip, glm::ivec4(glm::round(v.clipRect)));
                for (size_t i = 0; i + 2 < geometry.triangles.size(); i += 3) {
                    QuadVertex tri[3];
                    for (int k = 0; k < 3; ++k) {
                        const UiVertex& u = geometry.triangles[i + k];
                        tri[k] = {glm::vec3(glm::vec2(v.matrix * glm::vec3(u.position, 1)), 0), u.uv,
                                  u.color * tint};
                    }
                    out.Triangle(geometry.texture, tri);
                }
            }
        });
    }
    out.SetClip(false);
}

}  // namespace engine
