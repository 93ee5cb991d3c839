/*
 * Follows one world through a chain of camera changes and checks which camera Camera::Main()
 * returns after each. An enabled camera tagged MainCamera wins; otherwise the lowest depth does.
 * Each step builds on the state left by the one before, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

Camera* MakeCamera(const char* name, int depth, bool tagged) {
    GameObject& go = GameObject::Create(name);
    if (tagged) go.SetTag("MainCamera");
    auto* c = go.AddComponent<Camera>();
    c->depth = depth;
    return c;
}

TEST(CameraMainTest, TheTaggedCameraWinsUntilItGoesAndADepthPickIsRedoneEachFrame) {
    testing_support::TestWorld world;
    Camera* low = MakeCamera("Low", -5, false);
    world.Step();
    EXPECT_EQ(Camera::Main(), low);

    Camera* tagged = MakeCamera("Tagged", 3, true);  // arrives while a depth pick is cached
    world.Step();
    EXPECT_EQ(Camera::Main(), tagged);
    Camera* lower = MakeCamera("Lower", -9, false);
    world.Step();
    EXPECT_EQ(Camera::Main(), tagged);  // kept over a lower depth

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), lower);  // at once, within the frame
    tagged->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Camera::Main(), tagged);
    // Without the tag, this camera competes by depth: -9 beats -5 and 3.
    tagged->GetGameObject().SetTag("Untagged");
    world.Step();
    EXPECT_EQ(Camera::Main(), lower);
    lower->GetGameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(Camera::Main(), low);
    GameObject::Destroy(&low->GetGameObject());
    world.Step();
    // Untagged and with the highest depth, 3, it wins as the only active camera left.
    EXPECT_EQ(Camera::Main(), tagged);
}

}  // namespace
