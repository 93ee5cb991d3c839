#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"

namespace engine {
class Material;
}

// One colour theme of the scenery: fog colour, sky and ground materials.
class ThemeConfigZ : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    engine::Color FogColor = engine::Color::White();
    // The engine's sky is a gradient: the material's colour becomes its top colour.
    std::shared_ptr<engine::Material> SkyboxMaterial;
    std::shared_ptr<engine::Material> GroundMaterial;
};
