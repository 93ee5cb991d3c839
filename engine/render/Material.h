#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace engine {

class Sprite;

enum class ShaderKind { Lit, Unlit, Transparent };

struct MaterialFloat {
    std::string name;
    float value = 0;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("value", value);
    }
};

// How a surface looks. JSON: {"type": "Material", "shader": "Lit", "color": "#7FB3D5", ...}.
// Lit surfaces take the sun, its shadow, the sky/ground ambient and fog; Unlit ones only their
// colour, texture, emission and fog; Transparent ones are unlit and alpha-blended after the
// opaque ones, back to front. Materials are shared: Clone() before changing one per object.
class Material final : public Asset {
public:
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::White();
    std::shared_ptr<Sprite> texture;  // optional; its whole image is used
    Color emission = Color::Black();  // added after lighting
    glm::vec2 textureOffset{0};
    glm::vec2 textureScale{1};
    // The texture tiles past its edges (scrolled or scaled water, belts): set on a texture of
    // its own (a PNG), not on an atlas sprite, whose neighbours would show.
    bool repeatTexture = false;
    std::vector<MaterialFloat> floats;  // named properties for game effects
    int renderQueue = -1;               // draw order; -1 = 2000 opaque, 3000 transparent
    bool castShadows = true;
    bool flatShading = true;  // faceted lighting (the game's low-poly look), even on smooth meshes
    // Lit only: brightness of faces that do not face up (1 = lit like the rest, 0.7 = 30 % darker),
    // so the side of a block reads apart from the top behind or below it.
    float sideShade = 1;

    void Fields(FieldVisitor& v) override;
    // Makes a whole-texture sprite's texture repeat when repeatTexture is set.
    void OnLoaded() override;

    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float value);
    int Queue() const;
    bool IsTransparent() const { return shader == ShaderKind::Transparent || Queue() >= 3000; }
    std::shared_ptr<Material> Clone() const;

    // A shared plain lit material (white), used when a renderer has none.
    static std::shared_ptr<Material> Default();
};

}  // namespace engine

ENGINE_ENUM(engine::ShaderKind, {"Lit", 0}, {"Unlit", 1}, {"Transparent", 2});
