/*
 * Hands the light's settings to a field visitor by name, base Behaviour fields first, so one list
 * serves any visitor.
 */
#include "engine/render/Light.h"

#include "engine/core/Fields.h"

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

}  // namespace engine
