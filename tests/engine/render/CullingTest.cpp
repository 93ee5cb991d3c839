// What the renderer hands the backend: culled to the camera's view, casters to the light's box,
// static rooms merged per material in chunks, decoration dropped past its distance.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A camera at head height looking along +Z and a sun shining straight down: its shadow box is
// the square of the shadow distance in front of the camera (x in ±20, z in 0..40).
struct Scene {
    testing_support::TestWorld world;
    Renderer& renderer = *world.runtime.Get<Renderer>();
    Transform& camera;
    Scene() : camera(GameObject::Create("Camera").GetTransform()) {
        Screen::SetSize(1280, 720);
        camera.GetGameObject().SetTag("MainCamera");
        camera.GetGameObject().AddComponent<Camera>();
        camera.SetPosition({0, 1, 0});
        auto& sun = GameObject::Create("Sun");
        sun.AddComponent<Light>()->shadowDistance = 40;
        sun.GetTransform().SetForward({0, -1, 0});
    }
    MeshRenderer& Block(glm::vec3 at, bool isStatic = false, std::shared_ptr<Material> material = nullptr) {
        auto& go = GameObject::Create("Block");
        go.GetTransform().SetPosition(at);
        auto* mr = go.AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Primitive("box");
        mr->SetMaterial(material ? material : Material::Default());
        mr->isStatic = isStatic;
        return *mr;
    }
    const RenderFrame& Frame() {
        world.Step();
        return renderer.LastFrame();
    }
    static uint32_t Instances(const std::vector<DrawBatch>& batches) {
        uint32_t n = 0;
        for (const DrawBatch& b : batches) n += b.count;
        return n;
    }
};

TEST(RendererCullingTest, TheCameraGetsWhatItSeesAndTheShadowMapTheCastersInTheLightsBox) {
    Scene s;
    s.Block({0, 0, 10});   // seen, casts
    s.Block({0, 0, -10});  // behind the camera, outside the light's box
    s.Block({-15, 0, 5});  // beside the view, but its shadow falls in it
    s.Block({0, 0, 200});  // far ahead: seen, its shadow is past the shadow distance
    const RenderFrame& f = s.Frame();
    EXPECT_EQ(Scene::Instances(f.opaque), 2u);
    EXPECT_EQ(Scene::Instances(f.shadowCasters), 2u);
    EXPECT_EQ(s.renderer.Stats().objects, 4);
    EXPECT_EQ(s.renderer.Stats().culled, 2);

    s.camera.SetForward({0, 0, -1});  // turned round: only the one behind is in view
    EXPECT_EQ(Scene::Instances(s.Frame().opaque), 1u);
    s.renderer.SetCulling(false);
    EXPECT_EQ(Scene::Instances(s.Frame().opaque), 4u);
}

TEST(RendererCullingTest, StaticRoomsMergePerMaterialInChunksAndFollowChanges) {
    Scene s;
    std::vector<std::shared_ptr<Material>> mats(3);
    for (auto& m : mats) m = std::make_shared<Material>();
    std::vector<MeshRenderer*> blocks;
    // 30 in front of the camera (one chunk), 30 far behind it (another).
    for (int i = 0; i < 60; ++i) {
        float z = i < 30 ? 4 + i * 0.5f : -100 - (i - 30) * 0.5f;
        blocks.push_back(&s.Block({0.5f, 0, z}, true, mats[i % 3]));
    }
    const size_t box = Mesh::Primitive("box")->vertices.size();
    const RenderFrame& f = s.Frame();
    ASSERT_EQ(f.opaque.size(), 3u);  // the near chunk, one merged mesh per material
    for (const DrawBatch& b : f.opaque) EXPECT_EQ(b.mesh->vertices.size(), 10 * box);
    EXPECT_EQ(s.renderer.Stats().culled, 3);  // the far chunk's three

    // Moving one static block rebuilds its batches: it leaves the near chunk's merged mesh.
    blocks[0]->GetTransform().SetPosition({0.5f, 0, -100});
    size_t near = 0;
    for (const DrawBatch& b : s.Frame().opaque) near += b.mesh->vertices.size();
    EXPECT_EQ(near, 29 * box);
    // Destroying one drops its vertices; switching the renderer off too.
    GameObject::Destroy(&blocks[1]->GetGameObject());
    blocks[2]->SetEnabled(false);
    s.world.Step();
    near = 0;
    for (const DrawBatch& b : s.Frame().opaque) near += b.mesh->vertices.size();
    EXPECT_EQ(near, 27 * box);
}

TEST(RendererCullingTest, DecorationIsNotDrawnPastItsDistance) {
    Scene s;
    const int layer = s.world.runtime.GetResources().NameToLayer("Decoration");
    ASSERT_GE(layer, 0);
    auto* env = GameObject::Create("Env").AddComponent<RenderSettings>();
    env->decorationDistance = 50;
    // A lamp post: the layer is on the template's root, the renderers on its children.
    auto decorate = [&](MeshRenderer& mr) {
        auto& root = GameObject::Create("Lamp");
        root.SetLayer(layer);
        mr.GetTransform().SetParent(&root.GetTransform());
        mr.SetEnabled(false);  // the layer is read when the renderer is enabled
        mr.SetEnabled(true);
    };
    decorate(s.Block({0, 0, 30}));
    decorate(s.Block({0, 0, 90}));
    decorate(s.Block({0, 0, 35}, true));
    decorate(s.Block({0, 0, 95}, true));
    s.Block({0, 0, 120});  // not decoration: drawn however far
    EXPECT_EQ(Scene::Instances(s.Frame().opaque), 3u);
    env->decorationDistance = 0;  // automatic: where the fog hides it (1.73 / 0.012 = 144 m)
    EXPECT_EQ(Scene::Instances(s.Frame().opaque), 5u);
}

}  // namespace
