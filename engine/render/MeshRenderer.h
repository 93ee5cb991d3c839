#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

class Mesh;
class Material;

// Draws a mesh at its object's transform. Each material draws the whole mesh once (the first
// is the surface; further ones are overlays such as an outline or a glow). Objects that share
// a mesh and a material are drawn together in one instanced call.
class MeshRenderer final : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
    std::string primitive;  // authored shortcut: a primitive name when no mesh asset is given
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    // Static objects never move: the renderer merges all of them that share a material into one
    // mesh (rebuilt only when one of them changes), so a room costs one call per material.
    bool isStatic = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The mesh drawn (the asset, else the primitive); may be null.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMaterial(std::shared_ptr<Material> material);
    // The first material, or null.
    Material* GetMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    // On the "Decoration" layer (itself or a parent, as of its last enabling): culled past the
    // render settings' decoration distance.
    bool IsDecoration() const { return decoration_; }

private:
    bool decoration_ = false;
};

}  // namespace engine
