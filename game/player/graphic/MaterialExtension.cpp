/*
 * Writes fixed sets of named floats and a render queue into a material, and gives direct access to
 * its colour. The functions keep no state and change the very material passed in, so
 * ModelRendererQv clones shared materials before it fades them.
 */
#include "game/player/graphic/MaterialExtension.h"

#include "engine/render/Material.h"

void MaterialExtension::SetOpaque(engine::Material& m) {
    m.SetFloat("_Mode", 0);
    m.SetFloat("_SrcBlend", 1);
    m.SetFloat("_DstBlend", 0);
    m.SetFloat("_ZWrite", 1);
    m.SetFloat("_ALPHATEST_ON", 0);
    m.SetFloat("_ALPHABLEND_ON", 0);
    m.SetFloat("_ALPHAPREMULTIPLY_ON", 0);
    m.renderQueue = 2000;
}

void MaterialExtension::SetTransparent(engine::Material& m) {
    m.SetFloat("_RenderingMode", 3);
    m.SetFloat("_SrcBlend", 1);
    m.SetFloat("_DstBlend", 10);
    m.SetFloat("_ZWrite", 0);
    m.SetFloat("_ALPHATEST_ON", 0);
    m.SetFloat("_ALPHABLEND_ON", 0);
    m.SetFloat("_ALPHAPREMULTIPLY_ON", 1);
    m.SetFloat("Outline", 0);
    m.renderQueue = 3000;
}

// Changes the colour only; the blend floats and the render queue stay as they are.
void MaterialExtension::SetAlpha(engine::Material& m, float alpha) {
    m.color.a = alpha;
}

engine::Color MaterialExtension::GetColor(const engine::Material& m) {
    return m.color;
}

void MaterialExtension::SetColor(engine::Material& m, const engine::Color& color) {
    m.color = color;
}
