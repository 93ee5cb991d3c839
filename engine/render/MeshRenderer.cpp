/*
 * Connects a renderer's authored fields to the mesh and materials it draws with.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("mesh", mesh);
    v("primitive", primitive);
    v("materials", materials);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
    v("isStatic", isStatic);
}

void MeshRenderer::Awake() {
    // An assigned mesh wins over the primitive name; an unknown name leaves the mesh null.
    if (!mesh && !primitive.empty()) mesh = Mesh::Primitive(primitive);
}

// Replaces only the first material, so overlays in later slots stay.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials[0] = std::move(material);
    }
}

}  // namespace engine
