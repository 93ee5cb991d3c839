// Agents crossing a room through NavMeshAgent vs the same crowd driven directly, and the bake
// of a course cold and from the cache.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavWorld.h"

namespace {

using namespace engine;

// The first two benchmarks move the same 50 agents through a Room, once through the engine's
// components and once through a dtCrowd on the same mesh; the other two time NavWorld::Flush on a
// Course with an empty and a filled cache. Each creates a CacheDir before any runtime, so the data
// directory is set in time and is removed after the runtimes are gone. Scenes are rebuilt for
// every iteration, with construction and teardown kept in paused sections. The counters report
// whether the intended work took place.
constexpr int kAgents = 50;
// At 1/60 s per step this is 10 s of simulated time. Crossing 26 m at 3.5 m/s takes about 7.4 s,
// which leaves some slack for avoidance.
constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60.0f;

// Owns a scratch data directory for the length of one benchmark call. It starts by removing
// leftovers, so results of an earlier run cannot be picked up.
struct CacheDir {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "parkour-navbench";
    CacheDir() {
        std::filesystem::remove_all(dir);
        Settings::Set("data_dir", dir.string());
        Log::SetConsoleLevel(LogLevel::Warning);
    }
    ~CacheDir() {
        // The error_code overload reports failure without throwing, which matters in a destructor,
        // where an escaping exception would end the process.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Removes just the navigation cache and leaves the rest of the data directory and the settings
    // in place.
    void Clear() {
        std::error_code ec;
        std::filesystem::remove_all(dir / "navcache", ec);
    }
};

// A 30 × 30 m room with four pillars; half the agents walk east, half west, through each other.
struct Room {
    // The runtime is reset by hand inside the paused section so that teardown is not timed. The
    // agent pointers do not own anything and must not be used after that reset.
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> starts, targets;

    Room() {
        RegisterEngineModules(*rt);
        auto box = [](glm::vec3 at, glm::vec3 size, bool walkable) {
            GameObject& go = GameObject::Create("Box");
            go.GetTransform().SetPosition(at);
            auto* s = go.AddComponent<NavMeshSource>();
            s->size = size;
            s->walkable = walkable;
        };
        // A centre at -0.5 with height 1 puts the floor's top at y = 0. The pillars run from y =
        // -0.5 to 2.5, so they pass through the floor surface and leave no gap beneath.
        box({0, -0.5f, 0}, {30, 1, 30}, true);
        for (float x : {-5.0f, 5.0f})
            for (float z : {-5.0f, 5.0f}) box({x, 1, z}, {1.5f, 3, 1.5f}, false);
        GameObject::Create("Surface").AddComponent<NavMeshSurface>();
        for (int i = 0; i < kAgents; ++i) {
            const bool east = i % 2 == 0;
            // Integer division gives agents 2k and 2k + 1 the same z, so each eastbound agent
            // meets a westbound one head on. Agents 0 and 1 get -12, agents 48 and 49 get -12 + 24
            // * 24 / 24 = 12, and the lanes are 1 m apart.
            const float z = -12.0f + 24.0f * static_cast<float>(i / 2) / (kAgents / 2 - 1);
            starts.push_back({east ? -13.0f : 13.0f, 0, z});
            targets.push_back({east ? 13.0f : -13.0f, 0, z});
        }
    }
};

// A new room per iteration puts the agents back at their starts. Setting destinations is inside
// the timed part, so path planning counts here as it does in the direct version.
void BM_AgentsThroughWrapper(benchmark::State& state) {
    CacheDir cache;
    for (auto _ : state) {
        state.PauseTiming();
        Room room;
        for (int i = 0; i < kAgents; ++i) {
            GameObject& go = GameObject::Create("Agent");
            go.GetTransform().SetPosition(room.starts[i]);
            auto* a = go.AddComponent<NavMeshAgent>();
            a->speed = 3.5f;
            a->acceleration = 8;
            room.agents.push_back(a);
        }
        // One untimed frame runs after the agents are added and before they receive destinations.
        room.rt->Frames(1);
        state.ResumeTiming();
        for (int i = 0; i < kAgents; ++i) room.agents[i]->SetDestination(room.targets[i]);
        for (int f = 0; f < kFrames; ++f) room.rt->Frame(kStep);
        state.PauseTiming();
        // Counts agents that ended within 1 m of their target, which shows that both versions did
        // comparable work. The counter is overwritten each iteration, so the last one is reported.
        int arrived = 0;
        for (int i = 0; i < kAgents; ++i)
            arrived += glm::distance(room.agents[i]->GetTransform().Position(), room.targets[i]) < 1.0f;
        state.counters["arrived"] = arrived;
        room.rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AgentsThroughWrapper)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same room, mesh and agent settings, with dtCrowd called directly and positions copied out.
void BM_AgentsThroughDetourCrowd(benchmark::State& state) {
    CacheDir cache;
    for (auto _ : state) {
        state.PauseTiming();
        Room room;
        // The frame must run before the mesh is taken from NavWorld for the crowd.
        room.rt->Frames(1);
        NavWorld& world = *room.rt->Get<NavWorld>();
        dtCrowd* crowd = dtAllocCrowd();
        crowd->init(256, 1.0f, world.DetourMesh());
        // Starts from the crowd's preset 0, changes four values and stores the result in slot 2,
        // the slot that obstacleAvoidanceType selects below.
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(2, &p);
        world.FillFilter(*crowd->getEditableFilter(0), kAllNavAreas);
        // Zero-initialising also leaves the query filter type at 0, so the agents use filter 0,
        // which was filled just above.
        dtCrowdAgentParams ap{};
        ap.radius = 0.5f;
        ap.height = 2;
        ap.maxAcceleration = 8;
        ap.maxSpeed = 3.5f;
        // With radius 0.5 the neighbour query reaches 6 m and path optimisation 15 m.
        ap.collisionQueryRange = ap.radius * 12;
        ap.pathOptimizationRange = ap.radius * 30;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        ap.obstacleAvoidanceType = 2;
        std::vector<int> ids;
        // Detour takes a position as three consecutive floats, so the address of x stands for the
        // whole vector.
        for (int i = 0; i < kAgents; ++i) ids.push_back(crowd->addAgent(&room.starts[i].x, &ap));
        std::vector<glm::vec3> positions(kAgents);
        const float ext[3] = {1, 2, 1};
        state.ResumeTiming();
        // Paths planned up front, as the wrapper does (the crowd's own queue would leave most
        // agents on provisional paths for hundreds of frames).
        dtNavMeshQuery* q = world.DetourQuery();
        for (int i = 0; i < kAgents; ++i) {
            dtCrowdAgent* ag = crowd->getEditableAgent(ids[i]);
            dtPolyRef endRef = 0, path[256];
            float end[3];
            int n = 0;
            // Snaps the target to the mesh within half extents of 1, 2 and 1 m; the snapped point
            // in end is used from here on, not the raw target.
            q->findNearestPoly(&room.targets[i].x, ext, crowd->getFilter(0), &endRef, end);
            q->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, crowd->getFilter(0), path, &n,
                        256);
            // The corridor, target polygon and target position must agree. Taking the last polygon
            // of the path keeps them in step even if the path stops short of endRef; this needs a
            // path of at least one polygon.
            ag->corridor.setCorridor(end, path, n);
            ag->targetRef = path[n - 1];
            dtVcopy(ag->targetPos, end);
            // Marking the target valid makes the crowd follow this corridor at once, without a
            // move request passing through its queue.
            ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        }
        for (int f = 0; f < kFrames; ++f) {
            crowd->update(kStep, nullptr);
            for (int i = 0; i < kAgents; ++i) {
                const float* pos = crowd->getAgent(ids[i])->npos;
                positions[i] = {pos[0], pos[1], pos[2]};
            }
        }
        state.PauseTiming();
        int arrived = 0;
        for (int i = 0; i < kAgents; ++i) arrived += glm::distance(positions[i], room.targets[i]) < 1.0f;
        state.counters["arrived"] = arrived;
        // The crowd refers to the runtime's navigation mesh, so it is freed before the runtime is
        // reset.
        dtFreeCrowd(crowd);
        room.rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AgentsThroughDetourCrowd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 200 × 200 m course: 17.5 m platforms with 2.5 m gaps at heights 0–2.8 m, a pillar on each,
// and a jump link across every gap along x.
struct Course {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    NavMeshSurface* surface = nullptr;
    Course() {
        RegisterEngineModules(*rt);
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                // Heights go in steps of 0.4 m: i = 1, j = 0 gives 7 * 0.4 = 2.8, and i = 1, j = 1
                // gives 10 % 8 = 2, so 0.8.
                const float h = static_cast<float>((i * 7 + j * 3) % 8) * 0.4f;
                // Lowering the centre by half the thickness puts the platform's top exactly at h.
                // Centres run from -90 to 90 in steps of 20.
                const glm::vec3 c(-100 + 10 + i * 20.0f, h - 0.5f, -100 + 10 + j * 20.0f);
                GameObject& go = GameObject::Create("Platform");
                go.GetTransform().SetPosition(c);
                go.AddComponent<NavMeshSource>()->size = {17.5f, 1, 17.5f};
                GameObject& pillar = GameObject::Create("Pillar");
                // Two metres above the platform's centre is 1.5 m above its top, so the 3 m pillar
                // stands on the surface.
                pillar.GetTransform().SetPosition(c + glm::vec3(3, 2, 3));
                auto* p = pillar.AddComponent<NavMeshSource>();
                p->size = {1, 3, 1};
                p->walkable = false;
                if (i < 9) {
                    // Must stay the same formula as h, taken at i + 1, or the link would end above
                    // or below the next platform. The last column has no neighbour and gets no
                    // link.
                    const float h2 = static_cast<float>(((i + 1) * 7 + j * 3) % 8) * 0.4f;
                    auto* l = GameObject::Create("Link").AddComponent<NavMeshLink>();
                    // The platform's edge is at 8.75 and the next one begins at 11.25, so both
                    // ends of the link lie 0.25 m inside their platforms.
                    l->startPoint = {c.x + 8.5f, h, c.z};
                    l->endPoint = {c.x + 11.5f, h2, c.z};
                }
            }
        }
        surface = GameObject::Create("Surface").AddComponent<NavMeshSurface>();
    }
};

void BM_BakeCourseCold(benchmark::State& state) {
    CacheDir cache;
    for (auto _ : state) {
        state.PauseTiming();
        // Needed in every iteration, because an earlier bake may have left its result in the
        // cache.
        cache.Clear();
        Course course;
        state.ResumeTiming();
        course.rt->Get<NavWorld>()->Flush();
        state.PauseTiming();
        state.counters["tiles"] = course.surface->TileCount();
        // Reported as 0 or 1, so the output shows whether the bake or the cache was measured.
        state.counters["cache"] = course.surface->LoadedFromCache();
        course.rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BakeCourseCold)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BakeCourseFromCache(benchmark::State& state) {
    CacheDir cache;
    {
        // Fills the cache with one untimed bake of the same course. The inner scope destroys this
        // runtime before the loop creates the next.
        Course warmup;
        warmup.rt->Get<NavWorld>()->Flush();
    }
    for (auto _ : state) {
        state.PauseTiming();
        Course course;
        state.ResumeTiming();
        course.rt->Get<NavWorld>()->Flush();
        state.PauseTiming();
        state.counters["tiles"] = course.surface->TileCount();
        state.counters["cache"] = course.surface->LoadedFromCache();
        course.rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BakeCourseFromCache)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
