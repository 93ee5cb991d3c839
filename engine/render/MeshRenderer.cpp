/*
 * Resolves a renderer's mesh on Awake, then registers it with the runtime's Renderer while
 * enabled, working out beforehand whether it counts as decoration.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"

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

void MeshRenderer::OnEnable() {
    Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>();
    if (!renderer) return;
    const int layer = renderer->DecorationLayer();
    decoration_ = false;
    // Climbs from this object to the root and stops at the first one on the layer; a negative
    // layer skips the walk, leaving the flag false.
    for (Transform* t = &GetTransform(); t && layer >= 0 && !decoration_; t = t->Parent())
        decoration_ = t->GetGameObject().Layer() == layer;
    renderer->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (Renderer* renderer = GetGameObject().GetRuntime().Get<Renderer>()) renderer->Unregister(*this);
}

// Replaces only the first material, so overlays after it stay.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials[0] = std::move(material);
    }
}

}  // namespace engine
