/*
 * Reads authored casts and turns layer names into the bit mask that physics queries take.
 */
#include "game/player/CastConfig.h"

#include "engine/physics/LayerMask.h"

void CastConfig::Fields(engine::FieldVisitor& v) {
    v("Layer", Layer);
    v("LayerNames", LayerNames);
    v("Distance", Distance);
    v("StartOffset", StartOffset);
    v("Direction", Direction);
    v("GizmosColor", GizmosColor);
}

void CastConfig::ResolveLayers() {
    // Names replace an authored Layer, they do not add to it.
    if (!LayerNames.empty()) Layer = LayerMaskOfNames(LayerNames);
}

void SphereCastConfig::Fields(engine::FieldVisitor& v) {
    CastConfig::Fields(v);
    v("Radius", Radius);
}

int LayerMaskOfNames(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        int layer = engine::LayerMask::NameToLayer(name);
        // The layer index becomes a bit: layers 3 and 5 give 8 | 32 = 40.
        if (layer >= 0)
            mask |= 1 << layer;
        else
            engine::LayerMask::GetMask({name});  // logs the unknown name once
    }
    return mask;
}
