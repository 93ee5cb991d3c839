#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/GameModule.h"
#include "game/bots/AgentController.h"
#include "game/data/GameDataTestSupport.h"

namespace bot_test {

// A headless game runtime (every game type registered, the shipped project settings) with a
// private navigation cache, and the small course most bot tests run on, laid out along +z:
//
//   A: top y 0,   x -3..3, z 0..10      --gap 2.5, rise 0.5-->  B: top y 0.5, z 12.5..22.5
//   --gap 2.5, drop 1-->  C: top y -0.5, z 25..35;   dead ground (tag "DeadGround") at y -8.
//
// Links "A-B" (z 9.4 → 13.1) and "B-C" (z 22.1 → 25.4); one surface per platform.
class BotCourse : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        oldDataDir_ = engine::Settings::Get("data_dir", "");
        dir_ = std::filesystem::temp_directory_path() /
               ("parkour-bottest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::Settings::Set("data_dir", dir_.string());
        engine::Settings::Set("audio.device", "null");
        rt = std::make_unique<engine::Runtime>();
        game::RegisterGame(*rt);
        rt->GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        rt.reset();
        engine::Settings::Set("data_dir", oldDataDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        PrefsTest::TearDown();
    }

    static int GroundLayer() { return engine::LayerMask::NameToLayer("Ground"); }

    // A solid box on the Ground layer whose top face centre is `top`.
    engine::GameObject& Platform(const char* name, glm::vec3 top, glm::vec3 size) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetLayer(GroundLayer());
        go.GetTransform().SetPosition(top - glm::vec3(0, size.y / 2, 0));
        go.AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    engine::NavMeshSurface& Surface(const char* name, glm::vec3 center, glm::vec3 size) {
        engine::GameObject& go = engine::GameObject::Create(name);
        auto* s = go.AddComponent<engine::NavMeshSurface>();
        s->center = center;
        s->size = size;
        s->layerMask = 1 << GroundLayer();
        s->agentRadius = 0.35f;
        s->agentHeight = 1.8f;
        s->stepHeight = 0.45f;
        return *s;
    }
    engine::NavMeshLink& Link(const char* name, glm::vec3 start, glm::vec3 end) {
        engine::GameObject& go = engine::GameObject::Create(name);
        auto* l = go.AddComponent<engine::NavMeshLink>();
        l->startPoint = start;
        l->endPoint = end;
        l->bidirectional = false;
        return *l;
    }

    void BuildCourse() {
        Platform("A", {0, 0, 5}, {6, 1, 10});
        Platform("B", {0, 0.5f, 17.5f}, {6, 1, 10});
        Platform("C", {0, -0.5f, 30}, {6, 1, 10});
        engine::GameObject& dead = Platform("DeadGround", {0, -8, 15}, {60, 1, 80});
        dead.SetTag("DeadGround");
        linkAB = &Link("A-B", {0, 0, 9.4f}, {0, 0.5f, 13.1f});
        linkBC = &Link("B-C", {0, 0.5f, 22.1f}, {0, -0.5f, 25.4f});
        surfaceA = &Surface("SurfaceA", {0, 0, 5}, {8, 4, 11});
        surfaceB = &Surface("SurfaceB", {0, 0.5f, 17.5f}, {8, 4, 11});
        surfaceC = &Surface("SurfaceC", {0, -0.5f, 30}, {8, 4, 11});
    }

    // An agent with the bot's steering, as the bot template sets them up.
    engine::GameObject& Runner(const char* name, glm::vec3 at) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        auto* agent = go.AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.35f;
        agent->height = 1.8f;
        agent->speed = 5;
        auto* c = go.AddComponent<OruBot::AgentController>();
        c->baseAcceleration = 8;
        c->baseAngularSpeed = 120;
        c->baseJumpTime = 0.2f;
        c->minJumpTime = 0.4f;
        c->jumpForce = 1.2f;
        c->jumpLookSpeed = 10;
        c->SetSpeed(5);
        c->Active(true);
        return go;
    }

    void Step(int frames = 1) { rt->Frames(frames, 1.0 / 60.0); }
    // Runs frames until `done` holds (true) or `limit` frames pass (false).
    bool RunUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::NavMeshLink* linkAB = nullptr;
    engine::NavMeshLink* linkBC = nullptr;
    engine::NavMeshSurface *surfaceA = nullptr, *surfaceB = nullptr, *surfaceC = nullptr;

private:
    std::filesystem::path dir_;
    std::string oldDataDir_;
};

}  // namespace bot_test
