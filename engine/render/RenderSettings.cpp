/*
 * Exposes the sky, ambient, fog and decoration values to the field visitor and keeps the component
 * registered with the Renderer while it is enabled. Renderer::Gather copies most of the values
 * into each frame, so edits show in the next one.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderSettings::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("skyTop", skyTop);
    v("skyHorizon", skyHorizon);
    v("skyGround", skyGround);
    v("ambientSky", ambientSky);
    v("ambientGround", ambientGround);
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogDensity", fogDensity);
    v("decorationDistance", decorationDistance);
}

void RenderSettings::OnEnable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Register(*this);
}

void RenderSettings::OnDisable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Unregister(*this);
}

}  // namespace engine
