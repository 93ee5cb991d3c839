/*
 * Passes the light's settings to a field visitor and ties its registration to being enabled:
 * OnEnable registers it with the runtime's Renderer, OnDisable unregisters it. Both do nothing
 * when the runtime has no Renderer.
 */
#include "engine/render/Light.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color);
    v("intensity", intensity);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
    v("shadowDistance", shadowDistance);
    v("shadowResolution", shadowResolution);
    v("shadowBias", shadowBias);
}

void Light::OnEnable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Register(*this);
}

void Light::OnDisable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Unregister(*this);
}

}  // namespace engine
