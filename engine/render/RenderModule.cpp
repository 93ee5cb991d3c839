/*
 * Makes the render types known to the engine and puts the renderer into the frame loop. Components
 * and assets are registered under string names, and two file loaders turn png and obj files into
 * assets. These registrations go through static calls, while the renderer and its hook belong to
 * the runtime passed in.
 */
#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenTint.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRenderModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<Camera>("Camera");
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<Light>("Light");
    TypeRegistry::RegisterComponent<RenderSettings>("RenderSettings");
    TypeRegistry::RegisterComponent<ScreenTint>("ScreenTint");
    TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem");
    TypeRegistry::RegisterComponent<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::RegisterComponent<TextLabel>("TextLabel");
    TypeRegistry::RegisterComponent<BlobShadow>("BlobShadow");
    TypeRegistry::RegisterAsset<Material>("Material");
    TypeRegistry::RegisterAsset<Mesh>("Mesh");
    TypeRegistry::RegisterAsset<Sprite>("Sprite");
    TypeRegistry::RegisterAsset<ProceduralSprite>("ProceduralSprite");
    // The sprite covers the whole picture: a 64x32 file gets the rectangle 0, 0, 64, 32 in pixels.
    // A failed load gives a null asset.
    Resources::RegisterFileLoader(
        "png", [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
            auto tex = Texture::Load(file);
            if (!tex) return nullptr;
            return std::make_shared<Sprite>(tex, glm::vec4(0, 0, tex->Width(), tex->Height()));
        });
    Resources::RegisterFileLoader("obj",
                                  [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
                                      return Mesh::LoadObj(file);
                                  });
    // A runtime that already has a renderer keeps it; going on would add a second hook and draw
    // each frame twice.
    if (runtime.Get<Renderer>()) return;
    Renderer& renderer = runtime.Set(std::make_unique<Renderer>(runtime));
    // The hook holds a plain reference, so the renderer must stay in the runtime as long as the
    // hook can run.
    runtime.AddStageHook(Stage::Render, 100, [&renderer] { renderer.Render(); });
}

}  // namespace engine
