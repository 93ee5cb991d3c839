/*
 * Exposes the theme's fog colour and materials to the field visitor by name.
 */
#include "game/app/ThemeConfigZ.h"

#include "engine/render/Material.h"

void ThemeConfigZ::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("FogColor", FogColor);
    v("SkyboxMaterial", SkyboxMaterial);
    v("GroundMaterial", GroundMaterial);
}
