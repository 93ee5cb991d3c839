// The player's frame in the full world 0 scene (ten rooms of platforms, checkpoints, traps, lamps),
// headless, with the camera rig of the boot scene following the player (without a scene camera
// every camera look-up would search the whole scene). The player is the shipped template, running
// a slow circle and jumping every 40 frames, and put back at room 0 when it falls.
//  - BM_PlayerFrame: one whole frame of the runtime, then the player's own share of it: its
//    input handler and per-frame steps (casts, move, ground check, animation state) and the
//    trigger manager, measured around those calls; reported as "player_us" and "of_16.6ms".
//  - BM_WorldFrameWithPlayer / BM_WorldFrameWithoutPlayer: the whole frame with the player and
//    with it switched off; the difference is all the player costs, its physics, trigger pairs,
//    model animator and graphic included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "game/GameModule.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
// On room 0's start platform, clear of its checkpoint (whose screen would pause the game).
const glm::vec3 kStart{0, 0.3f, 6.2f};

struct World {
    std::unique_ptr<engine::Runtime> rt;
    PlayerQv* player = nullptr;
    PlayerTriggerManagerQv* triggers = nullptr;
};

World MakeWorld() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Settings::Set("audio.device", "null");  // as headless runs do: no sound card needed
    World w;
    w.rt = std::make_unique<engine::Runtime>();
    game::RegisterGame(*w.rt);  // the engine modules too
    w.rt->GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
    engine::SceneManager::LoadSceneAsync("World0");
    w.rt->Frames(3, kStep);
    engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Player/Player");
    if (!go) return w;
    w.player = go->GetComponent<PlayerQv>();
    w.triggers = go->GetComponent<PlayerTriggerManagerQv>();
    engine::Resources::Instantiate("Prefabs/Player/CameraRig");
    w.player->SetPosition(kStart, glm::quat(1, 0, 0, 0));
    w.player->SmoothRefocus();
    w.player->IsActivated = true;
    w.rt->Frames(10, kStep);
    return w;
}

// Steers the player on a circle, jumps now and then, and brings it back after a fall.
void Drive(PlayerQv& p, int64_t frame) {
    float a = static_cast<float>(frame) * 0.05f;  // a circle of about 0.7 m
    p.OnChangeMovementInput({std::sin(a) * 0.4f, std::cos(a) * 0.4f});
    if (frame % 40 == 0) p.NormalJump();
    if (p.GetTransform().Position().y < -4) p.SetPosition(kStart, glm::quat(1, 0, 0, 0));
}

void BM_PlayerFrame(benchmark::State& state) {
    World w = MakeWorld();
    if (!w.player) {
        state.SkipWithError("no player template");
        return;
    }
    // The runtime would run the player's Update itself; keep it out of the frame and time it here.
    w.player->SetEnabled(false);
    w.triggers->SetEnabled(false);
    int64_t frame = 0, grounded = 0;
    double playerSeconds = 0;
    for (auto _ : state) {
        grounded += w.player->isGrounded ? 1 : 0;
        ++frame;
        auto t0 = std::chrono::steady_clock::now();
        Drive(*w.player, frame);
        w.player->Update();
        w.triggers->Update();
        auto t1 = std::chrono::steady_clock::now();
        playerSeconds += std::chrono::duration<double>(t1 - t0).count();
        w.rt->Frames(1, kStep);
    }
    double us = playerSeconds / static_cast<double>(frame) * 1e6;
    state.counters["player_us"] = us;
    state.counters["of_16.6ms"] = us / 16666.7;
    state.counters["grounded"] = static_cast<double>(grounded) / static_cast<double>(frame);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameWithPlayer(benchmark::State& state) {
    World w = MakeWorld();
    if (!w.player) {
        state.SkipWithError("no player template");
        return;
    }
    int64_t frame = 0;
    for (auto _ : state) {
        Drive(*w.player, ++frame);
        w.rt->Frames(1, kStep);
    }
}
BENCHMARK(BM_WorldFrameWithPlayer)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameWithoutPlayer(benchmark::State& state) {
    World w = MakeWorld();
    if (w.player) w.player->GetGameObject().SetActive(false);
    for (auto _ : state) w.rt->Frames(1, kStep);
}
BENCHMARK(BM_WorldFrameWithoutPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
