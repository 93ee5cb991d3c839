// Once a scene has warmed up, a frame allocates nothing: the engine's systems walk their
// registries and reuse their buffers. Checked with a counting allocator on this thread.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "tests/support/CountingAllocator.h"

using namespace engine;

namespace {

// Gives some blocks a transform that changes in every frame, so the measured frames include moving
// objects. Scaling by the delta time makes the turn a rate of 90 per second about y, whatever the
// frame length.
class Spinner : public Behaviour {
public:
    void Update() override { GetTransform().Rotate({0, 90 * Time::DeltaTime(), 0}); }
};

// A bit of everything the engine serves each frame: moving and static renderers, a shadowing
// sun, particles, world sprites and labels, a canvas of buttons, a looping sound, tweens and a
// ball resting on a floor.
void BuildScene() {
    auto& cam = GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 8, -25});
    cam.GetTransform().LookAt({0, 0, 10});
    GameObject::Create("Sun").AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});
    GameObject::Create("Env").AddComponent<RenderSettings>();
    // One material instance is shared by every block whose index is not a multiple of three (133
    // of 200); the other 67 take the default one.
    auto mat = std::make_shared<Material>();
    for (int i = 0; i < 200; ++i) {
        auto& go = GameObject::Create("Block");
        auto* mr = go.AddComponent<MeshRenderer>();
        // Odd indices are boxes and even ones spheres. The static flag below follows the same
        // parity, so all spheres are static and all boxes can move.
        mr->mesh = Mesh::Primitive(i % 2 ? "box" : "sphere");
        mr->SetMaterial(i % 3 ? mat : Material::Default());
        mr->isStatic = i % 2 == 0;
        // Lays out 20 columns and 10 rows, 3 units apart. The integer division picks the row: i =
        // 43 is column 3, row 2, so x = -21 and z = -54.
        go.GetTransform().SetPosition({(i % 20) * 3.0f - 30, 0.5f, (i / 20) * 3.0f - 60});
        // Non-static means odd, so the two conditions together pick 1, 11, 21 and so on up to 191:
        // 20 spinning boxes.
        if (!mr->isStatic && i % 5 == 1) go.AddComponent<Spinner>();
        // Picks 3, 53, 103 and 153, all odd and so never a static block. The loop settings keep
        // the tweens swinging back and forth, so they are still at work after the warm-up.
        if (i % 50 == 3) Tweens::Move(go.GetTransform(), {0, 2, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo);
    }
    GameObject::Create("Sparks").AddComponent<ParticleSystem>()->rate = 40;
    GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
    GameObject::Create("Label").AddComponent<TextLabel>()->text = "Runner 7";

    auto& floor = GameObject::Create("Floor");
    floor.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    auto& ball = GameObject::Create("Ball");
    // Starts above the floor and falls during the warm-up, so the measured frames see a settled
    // contact and not the landing.
    ball.GetTransform().SetPosition({0, 3, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();

    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(4410, 0.1f);
    auto* music = GameObject::Create("Music").AddComponent<AudioSource>();
    music->clip = clip;
    // Looping is set before Play so that the short clip does not run out before the measurement.
    music->loop = true;
    music->Play();

    auto& canvasGo = GameObject::Create("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    canvasGo.AddComponent<CanvasGroup>()->alpha = 0.9f;
    for (int i = 0; i < 12; ++i) {
        auto& b = GameObject::Create("Button", &canvasGo.GetTransform());
        auto* r = b.AddComponent<RectTransform>();
        // Steps of 120 with a width of 110 leave gaps of 10 between buttons, from x = -700 to x =
        // 620.
        r->anchoredPosition = {-700 + i * 120.0f, -450};
        r->sizeDelta = {110, 90};
        b.AddComponent<Image>();
        b.AddComponent<Button>();
        auto& l = GameObject::Create("Label", &b.GetTransform());
        l.AddComponent<RectTransform>()->Stretch();
        auto* text = l.AddComponent<Text>();
        text->text = "Go " + std::to_string(i);
        // Labels 0, 4 and 8 get a fading tween. Its callback holds a plain pointer to the text
        // component, so the label has to live for as long as the tween runs.
        if (i % 4 == 0)
            Tweens::Value(0.2f, 0.8f, 0.7f, [text](float a) {
                text->color.a = a;
            }).SetLoops(-1, LoopType::Yoyo);
    }
}

long AllocationsPerFrames(testing_support::TestWorld& world, int frames) {
    // The scope must open right before the step and be read right after it, because whatever
    // allocates in between is counted as part of the frames.
    counting_allocator::Scope scope;
    world.Step(frames);
    return scope.Count();
}

TEST(SteadyFrameTest, AWarmFrameAllocatesNothingOnScreenOrHeadless) {
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "on screen (null backend)");
        Screen::SetSize(1280, 720);
        // Each pass builds its own world and scene, so the headless run goes through its own
        // warm-up.
        testing_support::TestWorld world;
        world.runtime.SetHeadless(headless);
        // The count is the total over all 120 frames, so a single allocation in any of them fails
        // the test.
        BuildScene();
        world.Step(240);  // particles, pools and buffers reach their steady size
        EXPECT_EQ(AllocationsPerFrames(world, 120), 0);
    }
}

}  // namespace
