/*
 * Holds a surface's settings, its named float properties and its place in the draw order. After
 * loading, a material that asks for tiling passes that wish on to its texture; Clone gives a copy
 * that can be changed without touching the shared original.
 */
#include "engine/render/Material.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void Material::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("shader", shader);
    v("color", color);
    v("texture", texture);
    v("emission", emission);
    v("textureOffset", textureOffset);
    v("textureScale", textureScale);
    v("repeatTexture", repeatTexture);
    v("floats", floats);
    v("renderQueue", renderQueue);
    v("castShadows", castShadows);
    v("flatShading", flatShading);
    v("sideShade", sideShade);
}

void Material::OnLoaded() {
    if (!repeatTexture || !texture || !texture->GetTexture()) return;
    // A sprite that is only part of a texture (the shared atlas) must not make it all tile.
    if (texture->UvMin() != glm::vec2(0) || texture->UvMax() != glm::vec2(1)) return;
    // The flag sits on the texture, not on this material, so other materials using the same
    // texture tile too.
    texture->GetTexture()->repeat = true;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    for (auto& f : floats) {
        if (f.name == name) return f.value;
    }
    return fallback;
}

void Material::SetFloat(const std::string& name, float value) {
    // Updates the first match, the same entry GetFloat reads, and appends only when the name is
    // new.
    for (auto& f : floats) {
        if (f.name == name) {
            f.value = value;
            return;
        }
    }
    floats.push_back({name, value});
}

int Material::Queue() const {
    // Zero and up override the shader's default, so a Lit material with queue 3000 counts as
    // transparent in IsTransparent().
    if (renderQueue >= 0) return renderQueue;
    return shader == ShaderKind::Transparent ? 3000 : 2000;
}

// The texture pointer is copied, so both materials share one sprite; Asset's own fields are not
// carried over.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->color = color;
    m->texture = texture;
    m->emission = emission;
    m->textureOffset = textureOffset;
    m->textureScale = textureScale;
    m->sideShade = sideShade;
    m->repeatTexture = repeatTexture;
    m->floats = floats;
    m->renderQueue = renderQueue;
    m->castShadows = castShadows;
    m->flatShading = flatShading;
    return m;
}

std::shared_ptr<Material> Material::Default() {
    static std::shared_ptr<Material> m = std::make_shared<Material>();
    return m;
}

}  // namespace engine
