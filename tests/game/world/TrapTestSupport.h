#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/GameModule.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/GameDataTestSupport.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/TagNamesQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/world/MoveObjectQv.h"

namespace trap_test {

// A headless game runtime over the shipped assets with one bare player (tag
// "Player", a character controller and PlayerQv) standing at the origin.
class TrapTest : public game_test::PrefsTest {
public:
    void SetUp() override {
        PrefsTest::SetUp();
        runtime = std::make_unique<engine::Runtime>();
        game::RegisterGame(*runtime);
        runtime->GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        engine::GameObject& go = engine::GameObject::Create("Player");
        go.SetTag(TagNamesQv::Player);
        go.AddComponent<engine::CharacterController>();
        player = go.AddComponent<PlayerQv>();
        Frames(1);
    }
    void TearDown() override {
        runtime.reset();
        PrefsTest::TearDown();
    }

    // Adds a T on a new object; `configure` runs before the component wakes.
    template <class T>
    T* Add(const std::string& name, glm::vec3 position = glm::vec3(0), std::function<void(T&)> configure = {},
           engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        go.SetActive(false);
        go.GetTransform().SetPosition(position);
        T* t = go.template AddComponent<T>();
        if (configure) configure(*t);
        go.SetActive(true);
        return t;
    }
    // A path mover going back and forth between two points 4 m apart, 2 s a pass.
    MoveObjectQv* PathMover(const std::string& name) {
        engine::Transform& a = engine::GameObject::Create(name + " A").GetTransform();
        engine::Transform& b = engine::GameObject::Create(name + " B").GetTransform();
        b.SetPosition({4, 0, 0});
        return Add<MoveObjectQv>(name, {}, [&](MoveObjectQv& m) {
            m.points = {engine::Ref<engine::Transform>(&a), engine::Ref<engine::Transform>(&b)};
            m.timeMove = 2;
        });
    }
    engine::GameObject& Child(const std::string& name, engine::Component& parent) {
        return engine::GameObject::Create(name, &parent.GetTransform());
    }

    void Frames(int n, double dt = kStep) { runtime->Frames(n, dt); }
    // Steps frames until `seconds` more of real time have passed.
    void Seconds(double seconds) {
        double end = engine::Time::RealTimeD() + seconds;
        while (engine::Time::RealTimeD() < end - 1e-9) runtime->Frames(1, kStep);
    }

    // The death screen a death led to, once its 2 s delay is over: true for the
    // revive offer, false for the final-death screen.
    bool ReviveOffered() {
        auto* gui = KeloExtension::GUI::GUIController::Ins();
        auto open = [](auto* screen) { return screen && screen->GetGameObject().ActiveInHierarchy(); };
        return open(gui->GetGUI<ReviveGUIQv>()) && !open(gui->GetGUI<RipGUIQv>());
    }
    bool FinalDeathShown() {
        auto* gui = KeloExtension::GUI::GUIController::Ins();
        auto open = [](auto* screen) { return screen && screen->GetGameObject().ActiveInHierarchy(); };
        return open(gui->GetGUI<RipGUIQv>()) && !open(gui->GetGUI<ReviveGUIQv>());
    }

    // An animator on `go` with the parameters the traps drive ("Attack", "FinishAttack", "Pose",
    // "PoseType") and no states, so a trigger stays set until Fired() reads it.
    static engine::Animator* TriggerProbe(engine::GameObject& go) {
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const char* name : {"Attack", "FinishAttack", "Pose"})
            controller->parameters.push_back({name, engine::AnimatorParameterType::Trigger});
        controller->parameters.push_back({"PoseType", engine::AnimatorParameterType::Int});
        controller->Resolve();
        auto* animator = go.AddComponent<engine::Animator>();
        animator->SetController(controller);
        return animator;
    }
    // The triggers set on a probe since the last call, space-separated ("" for none); clears them.
    static std::string Fired(engine::Animator& probe) {
        std::string fired;
        for (const char* name : {"Attack", "FinishAttack", "Pose"}) {
            if (!probe.GetBool(name)) continue;
            fired += (fired.empty() ? "" : " ") + std::string(name);
            probe.ResetTrigger(name);
        }
        return fired;
    }

    static int CountEvents(const std::string& name) {
        int n = 0;
        for (const auto& e : GameAnalytics::Recorded()) n += e.name == name;
        return n;
    }

    static constexpr double kStep = 1.0 / 60.0;
    std::unique_ptr<engine::Runtime> runtime;
    PlayerQv* player = nullptr;
};

}  // namespace trap_test
