#include "engine/render/Camera.h"

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("clear", clear);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
}

Camera* Camera::Main() {
    if (!Runtime::Exists()) return nullptr;
    // Asked often (every follower, every world-to-screen); found once per frame unless the
    // found camera went away or stopped being eligible.
    static const Runtime* cachedRuntime = nullptr;
    static int64_t cachedFrame = -1;
    static Ref<Camera> cached;
    Runtime& rt = Runtime::Current();
    if (cachedRuntime == &rt) {
        Camera* c = cached.Get();
        if (c && c->IsActiveAndEnabled()) {
            // A tagged camera stays the main one for as long as it is eligible; only a pick by
            // depth is redone each frame, since a better camera may have come since.
            if (cachedFrame == rt.Clock().frameCount || c->GetGameObject().CompareTag("MainCamera")) return c;
        }
    }
    cachedRuntime = &rt;
    cachedFrame = rt.Clock().frameCount;
    cached = Ref<Camera>(FindMain());
    return cached.Get();
}

Camera* Camera::FindMain() {
    Renderer* renderer = Renderer::Current();
    if (!renderer) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : renderer->Cameras().Items()) {
        if (!c) continue;
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::vec3 eye = t.Position();
    // World space is left-handed (+X right when looking along +Z), hence the LH matrices.
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::mat4 Camera::ViewProjection() const {
    return ProjectionMatrix(static_cast<float>(Screen::Width()) / Screen::Height()) * ViewMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
    float dist = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
    if (std::abs(clip.w) < 1e-6f) return {0, 0, dist};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * Screen::Width(), (ndc.y * 0.5f + 0.5f) * Screen::Height(), dist};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::mat4 inv = glm::inverse(ViewProjection());
    glm::vec2 ndc(screen.x / Screen::Width() * 2 - 1, screen.y / Screen::Height() * 2 - 1);
    glm::vec4 a = inv * glm::vec4(ndc, -1, 1), b = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 p0 = glm::vec3(a) / a.w, p1 = glm::vec3(b) / b.w;
    return {p0, glm::normalize(p1 - p0)};
}

void Camera::OnEnable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Register(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Unregister(*this);
}

}  // namespace engine
