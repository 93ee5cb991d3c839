#pragma once

#include "engine/core/Color.h"

namespace engine {
class Material;
}

// Switches a character material between its opaque and its fading form, and reads or writes
// its main colour ("_Color"). The blend properties are written as the material's named floats
// (keywords as 0/1), which the character shader reads; the render queue decides how it draws:
// 2000 opaque, 3000 alpha-blended after the opaque surfaces.
class MaterialExtension {
public:
    static void SetOpaque(engine::Material& material);
    static void SetTransparent(engine::Material& material);
    // Alpha of the main colour; red, green and blue are kept.
    static void SetAlpha(engine::Material& material, float alpha);
    static engine::Color GetColor(const engine::Material& material);
    static void SetColor(engine::Material& material, const engine::Color& color);
};
