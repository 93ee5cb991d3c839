#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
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
    tagged->GetGameObject().SetTag("Untagged");
    world.Step();
    EXPECT_EQ(Camera::Main(), lower);
    lower->GetGameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(Camera::Main(), low);
    GameObject::Destroy(&low->GetGameObject());
    world.Step();
    EXPECT_EQ(Camera::Main(), tagged);
}

// The renderer keeps the render settings it found while they stay eligible and looks again when
// they are switched off, deactivated or destroyed (as the boot scene's go when a world loads).
TEST(RenderSettingsLookupTest, KeptWhileEligibleThenTheNextOneThenTheDefaults) {
    testing_support::TestWorld world;
    MakeCamera("Camera", 0, true);
    const RenderFrame& frame = world.runtime.Get<Renderer>()->LastFrame();
    auto make = [](const char* name, float density) {
        auto* s = GameObject::Create(name).AddComponent<RenderSettings>();
        s->fogDensity = density;
        return s;
    };
    RenderSettings* boot = make("Boot", 0.015f);
    world.Step();
    EXPECT_FLOAT_EQ(frame.fogDensity, 0.015f);

    RenderSettings* worldLook = make("World", 0.03f);
    world.Step();
    EXPECT_FLOAT_EQ(frame.fogDensity, 0.015f);  // the one in use stays
    boot->fogDensity = 0.02f;  // and its edits show at once
    world.Step();
    EXPECT_FLOAT_EQ(frame.fogDensity, 0.02f);

    boot->SetEnabled(false);
    world.Step();
    EXPECT_FLOAT_EQ(frame.fogDensity, 0.03f);
    GameObject::Destroy(&boot->GetGameObject());
    worldLook->fog = false;
    world.Step();
    EXPECT_FLOAT_EQ(frame.fogDensity, 0.0f);
    worldLook->GetGameObject().SetActive(false);
    world.Step(2);
    EXPECT_FLOAT_EQ(frame.fogDensity, RenderSettings().fogDensity);  // none left: the defaults
}

}  // namespace
