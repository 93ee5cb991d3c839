#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameModule.h"
#include "game/player/graphic/ModelRendererQv.h"
#include "support/TestWorld.h"

namespace {

TEST(ModelRendererTest, FlickerRunsWholeFadesBackAndForthThenEndsOpaqueOnItsOwnMaterials) {
    testing_support::TestWorld world;
    game::RegisterGame(world.runtime);
    auto shared = std::make_shared<engine::Material>();
    auto& go = engine::GameObject::Create("Model");
    auto& body = engine::GameObject::Create("Body", &go.GetTransform());
    auto* mesh = body.AddComponent<engine::MeshRenderer>();
    mesh->primitive = "box";
    mesh->materials = {shared};
    auto* r = go.AddComponent<ModelRendererQv>();
    r->startAlpha = 1;
    r->endAlpha = 0.2f;
    r->timeDo = 0.25f;
    world.Step();
    engine::Material* own = mesh->GetMaterial();
    ASSERT_NE(own, shared.get());

    r->DoFlicker(1.0f);  // 4 fades
    EXPECT_TRUE(own->IsTransparent());
    std::vector<float> alphas{own->color.a};
    for (int i = 0; i < 80; ++i) {
        world.Step(1, 0.02);
        alphas.push_back(own->color.a);
        if (i < 45) {
            EXPECT_TRUE(own->IsTransparent()) << "frame " << i;
        }
    }
    // Turning points of the alpha curve: down to endAlpha, up, down, up to startAlpha.
    std::vector<float> ends;
    for (size_t i = 1; i + 1 < alphas.size(); ++i) {
        const bool peak = alphas[i] > alphas[i - 1] && alphas[i] >= alphas[i + 1];
        const bool dip = alphas[i] < alphas[i - 1] && alphas[i] <= alphas[i + 1];
        if (peak || dip) ends.push_back(alphas[i]);
    }
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_FLOAT_EQ(ends[0], 0.2f);
    EXPECT_FLOAT_EQ(ends[1], 1.0f);
    EXPECT_FLOAT_EQ(ends[2], 0.2f);
    EXPECT_FLOAT_EQ(ends[3], 1.0f);
    EXPECT_FALSE(own->IsTransparent());
    EXPECT_EQ(own->Queue(), 2000);
    EXPECT_FLOAT_EQ(own->GetFloat("_ZWrite"), 1);
    // The authored material, shared with other characters, never changed.
    EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
    EXPECT_EQ(shared->renderQueue, -1);
}

}  // namespace
