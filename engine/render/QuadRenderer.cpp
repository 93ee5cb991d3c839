/*
 * Keeps a quad component on the Renderer's list while it is enabled; without a Renderer both steps
 * do nothing.
 */
#include "engine/render/QuadRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

void QuadRenderer::OnEnable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Register(*this);
}

void QuadRenderer::OnDisable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Unregister(*this);
}

}  // namespace engine
