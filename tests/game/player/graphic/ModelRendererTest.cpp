/*
 * Steps a flicker on a small model in a simulated world and samples the alpha after each step, to
 * check that the fades run whole and that the mesh goes back to its shared material. The fades
 * work on a separate material, so the shared one must come out unchanged.
 */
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

TEST(ModelRendererTest, FlickerRunsWholeFadesBackAndForthOnItsOwnMaterialsThenEndsOpaque) {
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
    EXPECT_EQ(mesh->materials[0], shared);  // drawn with the shared material until a fade starts

    r->DoFlicker(1.0f);  // 4 fades
    // Holding the pointer keeps this material readable after the mesh has been switched back to
    // the shared one.
    const std::shared_ptr<engine::Material> own = mesh->materials[0];
    ASSERT_NE(own, shared);
    EXPECT_TRUE(own->IsTransparent());
    std::vector<float> alphas{own->color.a};
    // 80 steps of 0.02 s cover 1.6 s, well past the 1 s flicker. The transparency check stops
    // after 45 steps, at 0.9 s, to stay clear of the end.
    for (int i = 0; i < 80; ++i) {
        world.Step(1, 0.02);
        alphas.push_back(own->color.a);
        if (i < 45) {
            EXPECT_TRUE(mesh->materials[0]->IsTransparent()) << "frame " << i;
        }
    }
    // Turning points of the alpha curve: down to endAlpha, up, down, up to startAlpha.
    std::vector<float> ends;
    // A turn needs a strict change before it but allows an equal value after it, so a flat
    // stretch, such as the rest at 1.0 after the last fade, counts once.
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
    // Opaque again on the shared material, which no fade ever touched.
    EXPECT_EQ(mesh->materials[0], shared);
    EXPECT_FALSE(shared->IsTransparent());
    EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
    EXPECT_EQ(shared->renderQueue, -1);
}

}  // namespace
