/*
 * Hands the sky, ambient and fog values to a visitor by name, after those of the Behaviour base
 * class.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Fields.h"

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
}

}  // namespace engine
