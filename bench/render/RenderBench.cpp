// A 2000-object room with a UI overlay at 1280x720 through SDL's offscreen driver: frame time
// and draw calls as the renderer draws it (culled to the view, static objects merged in chunks,
// the shadow map given only the casters in the light's box), with movable objects instanced,
// and the peer: one call per object with nothing culled and the shadow map fitted (so drawn)
// again every frame. The camera drifts sideways as in play. Goals: the room at most 0.8x the
// peer, its shadows adding at most 0.75x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

void BuildRoom(bool isStatic, bool shadows) {
    auto& cam = GameObject::Create("Camera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 12, -40});
    cam.GetTransform().LookAt({0, 0, 10});
    auto& sun = GameObject::Create("Sun");
    sun.AddComponent<Light>()->shadows = shadows;
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 20; ++i) {
        auto m = std::make_shared<Material>();
        m->color = {0.4f + 0.03f * i, 0.8f - 0.02f * i, 0.5f + 0.01f * i, 1};
        mats.push_back(m);
    }
    const char* meshes[] = {"box", "sphere", "cylinder", "cone", "capsule"};
    for (int i = 0; i < 2000; ++i) {
        auto& go = GameObject::Create("Block");
        auto* mr = go.AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Primitive(meshes[i % 5]);
        mr->SetMaterial(mats[(i / 5) % 20]);
        mr->isStatic = isStatic;
        go.GetTransform().SetPosition({(i % 50) * 2.0f - 50, 0.5f + (i % 3), (i / 50) * 2.0f - 20});
    }
    auto& canvasGo = GameObject::Create("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    for (int i = 0; i < 8; ++i) {
        auto& b = GameObject::Create("Button", &canvasGo.GetTransform());
        auto* r = b.AddComponent<RectTransform>();
        r->anchoredPosition = {-700 + i * 200.0f, -450};
        r->sizeDelta = {180, 90};
        auto* img = b.AddComponent<Image>();
        img->sprite = ProceduralSprite::Get(SpriteShape::RoundedRect);
        img->imageType = ImageType::Sliced;
        auto& l = GameObject::Create("Label", &b.GetTransform());
        l.AddComponent<RectTransform>()->Stretch();
        auto* t = l.AddComponent<Text>();
        t->text = "Button " + std::to_string(i);
        t->color = Color::Black();
    }
}

void RoomFrame(benchmark::State& state, bool isStatic, bool instancing, bool shadows = true, bool culling = true) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    RenderWindow::Settings s;
    auto window = RenderWindow::Create(s, error);
    if (!window) {
        state.SkipWithError(("no GLES context: " + error).c_str());
        return;
    }
    Screen::SetSize(1280, 720);
    Runtime rt;
    RegisterEngineModules(rt);
    Renderer& renderer = *rt.Get<Renderer>();
    renderer.SetBackend(window->CreateBackend());
    renderer.SetInstancing(instancing);
    renderer.SetCulling(culling);
    renderer.SetShadowMapReuse(culling);
    BuildRoom(isStatic, shadows);
    std::vector<uint8_t> px;
    int w, h;
    rt.Frames(5);
    // The camera drifts as in play, so the shadow map is redrawn every frame.
    Transform& cam = rt.FindByName("Camera")->GetTransform();
    int frame = 0;
    for (auto _ : state) {
        cam.SetPosition({std::sin(++frame * 0.05f) * 4.0f, 12, -40});
        rt.Frame(1.0 / 60);
        window->Swap();
        renderer.Backend().ReadPixels(px, w, h);  // waits for the GPU (offscreen swaps do not)
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["shadow_draw_calls"] = renderer.Stats().shadowDrawCalls;
    state.counters["ui_draw_calls"] = renderer.Stats().uiDrawCalls;
    state.counters["objects"] = renderer.Stats().objects;
    state.counters["culled"] = renderer.Stats().culled;
    state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
    renderer.SetBackend(nullptr);
}

// Static objects merged per material (the room as authored).
void BM_RoomStaticBatched(benchmark::State& state) {
    RoomFrame(state, true, true);
}
// Movable objects, instanced per mesh x material.
void BM_RoomInstanced(benchmark::State& state) {
    RoomFrame(state, false, true);
}
// The peer: the same scene with one draw call per object, nothing culled, the shadow map redrawn
// for every move of the camera.
void BM_RoomOneCallPerObject(benchmark::State& state) {
    RoomFrame(state, false, false, true, false);
}
// Without the shadow map, to show what it costs.
void BM_RoomStaticNoShadows(benchmark::State& state) {
    RoomFrame(state, true, true, false);
}
BENCHMARK(BM_RoomStaticNoShadows)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RoomStaticBatched)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RoomInstanced)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RoomOneCallPerObject)->Unit(benchmark::kMillisecond)->MinTime(3);

// What gathering the room costs the main thread, without any GPU work (the null backend).
void BM_RoomGatherHeadless(benchmark::State& state) {
    Screen::SetSize(1280, 720);
    Runtime rt;
    RegisterEngineModules(rt);
    BuildRoom(false, true);
    rt.Frames(2);
    for (auto _ : state) rt.Frame(1.0 / 60);
    state.counters["draw_calls"] = rt.Get<Renderer>()->Stats().drawCalls;
}
BENCHMARK(BM_RoomGatherHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
