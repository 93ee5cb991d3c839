// Parkour bots racing world 0 (the shipped scene with its parkour areas) beside the player, headless,
// with the camera rig following the player as in the player's bench. Times are the thread's CPU
// time, so that another process taking the core does not count as the game's cost.
//  - BM_Frame/N: the whole headless frame with N bots (0, 5, 10, 20) running stretches dealt as the
//    bot starter deals them (a bot that leaves joins again), the player on a slow circle; counters
//    median_ms and p99_ms over every frame measured.
//  - BM_BotLogicAndNavigation: 20 bots; their own per-frame work (ParkourBot and AgentController
//    updates, timed around those calls) plus the navigation update (timed around its stage hook),
//    per frame: "bots_us".
//  - BM_RawDetourCrowd: the same 20 characters (same mesh, settings, starts and waypoints) driven
//    straight through dtCrowd, planning paths as the wrapper does, crossing links with the crowd's
//    own move and writing each character's position and facing: "crowd_us". Every area is left on
//    in these two and the bots run in test mode (no failures, no rests), so both walk the same
//    whole mesh doing the same kind of work.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavWorld.h"
#include "game/GameModule.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/bots/AgentController.h"
#include "game/bots/AreaPointGroup.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBot.h"
#include "game/player/PlayerQv.h"
#include "game/util/PoolObjects.h"

namespace {

// Thread CPU time: on a shared machine a frame preempted by another process is not the game's cost.
struct Clock {
    using time_point = double;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
};
constexpr double kStep = 1.0 / 60.0;
constexpr int kWarmUp = 120;
const OruBot::BotStartConfig kConfigs[] = {{0, 3, 0}, {-1, 3, 0}, {1, 3, 1},  {0, 4, 0}, {-1, 4, 0},
                                           {0, 2, 0}, {1, 2, 1},  {-2, 4, 0}, {2, 3, 2}, {3, 3, 3}};

double Seconds(Clock::time_point a, Clock::time_point b) {
    return b - a;
}

struct Race {
    std::filesystem::path cache = std::filesystem::temp_directory_path() / "parkour-botbench";
    std::unique_ptr<engine::Runtime> rt;
    PlayerQv* player = nullptr;
    OruBot::ParkourAreaManager* manager = nullptr;
    std::vector<OruBot::ParkourBot*> bots;
    std::vector<bool> left;
    std::shared_ptr<OruBot::ProfileData> profile = std::make_shared<OruBot::ProfileData>("", 0, true);
    glm::vec3 start{0};
    int joined = 0;
    bool plain = false;

    // `plainRun`: every area on, bots in test mode (no failures, no rests), for the side-by-side run.
    explicit Race(int count, bool plainRun = false) : plain(plainRun) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Settings::Set("audio.device", "null");
        engine::Settings::Set("data_dir", cache.string());  // the areas' bakes come from the cache
        rt = std::make_unique<engine::Runtime>();
        game::RegisterGame(*rt);
        rt->GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        engine::SceneManager::LoadSceneAsync("World0");
        rt->Frames(3, kStep);
        CheckPointManagerQv* rooms = nullptr;
        for (auto* chain : rt->FindObjectsOfType<CheckPointManagerQv>()) rooms = chain;
        if (!rooms) return;
        manager = engine::GameObject::Create("Areas").AddComponent<OruBot::ParkourAreaManager>();
        std::vector<engine::Ref<OruBot::ParkourArea>> areas;
        for (const auto& a : rooms->areas)
            if (auto* area = dynamic_cast<OruBot::ParkourArea*>(a.Get())) {
                area->alwayActive = plain;
                area->EnableNavmesh(false);
                areas.emplace_back(area);
            }
        manager->SetArea(areas);
        engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Player/Player");
        engine::Resources::Instantiate("Prefabs/Player/CameraRig");
        if (!go) return;
        player = go->GetComponent<PlayerQv>();
        start = rooms->rooms[0]->StartPoint->Position() + glm::vec3(0, 0.1f, 2);
        player->SetPosition(start, glm::quat(1, 0, 0, 0));
        player->SmoothRefocus();
        player->IsActivated = true;
        auto tpl = engine::Resources::Load<engine::Template>("Prefabs/Bots/ParkourBot");
        auto names = engine::Resources::Load<OruBot::NameDatas>("Datas/Bots/Names");
        for (int i = 0; i < count; ++i) {
            auto* bot = KeloExtension::PoolObjects::Ins()->Spawn<OruBot::ParkourBot>(tpl);
            bot->names = names;
            bot->playerProfile = profile;
            bot->SetPriority(i);
            bots.push_back(bot);
            left.push_back(true);
        }
        Rejoin();
        rt->Frames(10, kStep);
    }
    ~Race() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(cache, ec);
    }

    // Bots that left join again on the next stretch.
    void Rejoin() {
        for (size_t i = 0; i < bots.size(); ++i) {
            if (!left[i]) continue;
            if (bots[i]->IsInPool())
                bots[i] = KeloExtension::PoolObjects::Ins()->Spawn<OruBot::ParkourBot>(
                    engine::Resources::Load<engine::Template>("Prefabs/Bots/ParkourBot"));
            left[i] = false;
            bots[i]->OnDisconnect = [this, i](OruBot::ParkourBot&) { left[i] = true; };
            const auto& config = kConfigs[static_cast<size_t>(joined++) % std::size(kConfigs)];
            bots[i]->Connect(manager->CalculateIndex(profile->Stage(), config), plain);
        }
    }

    // The player runs a slow circle and jumps now and then; back to the start after a fall.
    void Drive(int64_t frame) {
        const float a = static_cast<float>(frame) * 0.05f;
        player->OnChangeMovementInput({std::sin(a) * 0.4f, std::cos(a) * 0.4f});
        if (frame % 40 == 0) player->NormalJump();
        if (player->GetTransform().Position().y < start.y - 4)
            player->SetPosition(start, glm::quat(1, 0, 0, 0));
    }
};

void BM_Frame(benchmark::State& state) {
    Race race(static_cast<int>(state.range(0)));
    if (!race.player || !race.manager) {
        state.SkipWithError("world 0, its areas or the player template is missing");
        return;
    }
    std::vector<double> frames;
    int64_t frame = 0;
    for (int i = 0; i < kWarmUp; ++i) race.rt->Frames(1, kStep);
    for (auto _ : state) {
        race.Drive(++frame);
        race.Rejoin();
        const auto t0 = Clock::now();
        race.rt->Frames(1, kStep);
        frames.push_back(Seconds(t0, Clock::now()) * 1000);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["bots"] = static_cast<double>(race.bots.size());
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void BM_BotLogicAndNavigation(benchmark::State& state) {
    Race race(20, true);
    if (!race.player || !race.manager) {
        state.SkipWithError("world 0, its areas or the player template is missing");
        return;
    }
    Clock::time_point navStart;
    double navSeconds = 0;
    race.rt->AddStageHook(engine::Stage::Tweens, -101, [&] { navStart = Clock::now(); });
    race.rt->AddStageHook(engine::Stage::Tweens, -99, [&] { navSeconds += Seconds(navStart, Clock::now()); });
    for (int i = 0; i < kWarmUp; ++i) race.rt->Frames(1, kStep);
    // The runtime would run the bots' updates itself; keep them out of the frame and time them here.
    for (auto* bot : race.bots) {
        bot->SetEnabled(false);
        bot->Controller()->SetEnabled(false);
    }
    navSeconds = 0;
    double botSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        race.Rejoin();
        const auto t0 = Clock::now();
        for (auto* bot : race.bots) {
            bot->Controller()->Update();
            bot->Update();
        }
        botSeconds += Seconds(t0, Clock::now());
        race.rt->Frames(1, kStep);
        ++frames;
    }
    state.counters["bots_us"] = (botSeconds + navSeconds) / static_cast<double>(frames) * 1e6;
    state.counters["logic_us"] = botSeconds / static_cast<double>(frames) * 1e6;
    state.counters["nav_us"] = navSeconds / static_cast<double>(frames) * 1e6;
}
BENCHMARK(BM_BotLogicAndNavigation)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_BotLogicAndNavigation)->Name("Short")->Unit(benchmark::kMicrosecond)->Iterations(600);

// One waypoint route per agent: the first point of every group, group to group and area to area,
// from the entry of the area the agent starts in.
std::vector<glm::vec3> Route(const OruBot::ParkourAreaManager& manager, int startStage) {
    std::vector<glm::vec3> route;
    for (int stage = startStage; stage <= manager.LastAreaIndex(); ++stage) {
        for (auto* g = manager.GetArea(stage)->FirstPointGroup.Get(); g;
             g = g->NextGroups.empty() ? nullptr : g->NextGroups.front().Get())
            if (!g->Points.empty() && g->Points.front()) route.push_back(g->Points.front()->Position());
    }
    return route;
}

void BM_RawDetourCrowd(benchmark::State& state) {
    Race race(20, true);
    if (!race.manager) {
        state.SkipWithError("world 0 or its areas are missing");
        return;
    }
    for (int i = 0; i < kWarmUp; ++i) race.rt->Frames(1, kStep);
    // The same characters, moved by the raw crowd instead of their own logic and agent.
    for (auto* bot : race.bots) {
        bot->SetEnabled(false);
        bot->Controller()->Active(false);
        bot->Controller()->SetEnabled(false);
    }
    engine::NavWorld& world = *race.rt->Get<engine::NavWorld>();
    world.Flush();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(256, 1.0f, world.DetourMesh());
    world.FillFilter(*crowd->getEditableFilter(0), 1);
    dtCrowdAgentParams ap{};
    ap.radius = 0.35f;
    ap.height = 1.8f;
    ap.maxAcceleration = 40;
    ap.maxSpeed = 5;
    ap.collisionQueryRange = ap.radius * 12;
    ap.pathOptimizationRange = ap.radius * 30;
    ap.separationWeight = 2;
    ap.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    dtNavMeshQuery* q = world.DetourQuery();
    const float ext[3] = {1, 2, 1};
    struct Runner {
        int id = -1;
        std::vector<glm::vec3> route;
        size_t next = 0;
        glm::vec3 position{0};
    };
    std::vector<Runner> runners(20);
    auto plan = [&](Runner& r) {
        dtCrowdAgent* ag = crowd->getEditableAgent(r.id);
        dtPolyRef endRef = 0, path[256];
        float end[3];
        int n = 0;
        q->findNearestPoly(&r.route[r.next].x, ext, crowd->getFilter(0), &endRef, end);
        q->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, crowd->getFilter(0), path, &n, 256);
        if (n == 0) return;
        ag->corridor.setCorridor(end, path, n);
        ag->targetRef = path[n - 1];
        dtVcopy(ag->targetPos, end);
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    };
    auto restart = [&](Runner& r, int i) {
        if (r.id >= 0) crowd->removeAgent(r.id);
        r.route = Route(*race.manager, std::clamp(static_cast<int>(kConfigs[i % 10].MinStage), 0, 3));
        r.next = 1;
        float at[3];
        dtPolyRef ref;
        q->findNearestPoly(&r.route[0].x, ext, crowd->getFilter(0), &ref, at);
        r.id = crowd->addAgent(at, &ap);
        plan(r);
    };
    for (int i = 0; i < 20; ++i) restart(runners[static_cast<size_t>(i)], i);
    double seconds = 0, updateSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        crowd->update(static_cast<float>(kStep), nullptr);
        updateSeconds += Seconds(t0, Clock::now());
        for (size_t i = 0; i < runners.size(); ++i) {
            Runner& r = runners[i];
            const dtCrowdAgent* ag = crowd->getAgent(r.id);
            r.position = {ag->npos[0], ag->npos[1], ag->npos[2]};
            engine::Transform& t = race.bots[i]->GetTransform();
            if (ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2] > 0.0025f) {
                t.SetPositionAndRotation(
                    r.position, glm::angleAxis(std::atan2(ag->vel[0], ag->vel[2]), glm::vec3(0, 1, 0)));
            } else {
                t.SetPosition(r.position);
            }
            if (glm::distance(r.position, r.route[r.next]) < 0.6f) {
                if (++r.next >= r.route.size()) {
                    restart(r, static_cast<int>(i));
                } else {
                    plan(r);
                }
            }
        }
        seconds += Seconds(t0, Clock::now());
        race.rt->Frames(1, kStep);  // the same world around it, not timed
        ++frames;
    }
    state.counters["crowd_us"] = seconds / static_cast<double>(frames) * 1e6;
    state.counters["update_us"] = updateSeconds / static_cast<double>(frames) * 1e6;
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_RawDetourCrowd)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_RawDetourCrowd)->Name("ShortRaw")->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
