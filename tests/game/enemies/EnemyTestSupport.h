#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/app/GameplayManagerQv.h"
#include "game/bots/BotTestCourse.h"
#include "game/bots/NavmeshAgentCControllerQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/TagNamesQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/world/PlayerTriggerAreaQv.h"
#include "game/world/TrapCharacterQv.h"

namespace enemy_test {

// The bot test course (platforms A, B, C on the navigation mesh) with a bare player standing on
// platform A, and enemy bots built the way their templates build them: an agent, the enemy mover
// and the bot, noticing the player through a trigger area of their own. The clock is the
// runtime's fixed step.
class EnemyTest : public bot_test::BotCourse {
protected:
    void SetUp() override {
        BotCourse::SetUp();
        BuildCourse();
        engine::GameObject& go = engine::GameObject::Create("Player");
        go.SetTag(TagNamesQv::Player);
        go.AddComponent<engine::CharacterController>();
        player = go.AddComponent<PlayerQv>();
        PlacePlayer({0, 0, 2});
        Step(2);
    }
    void TearDown() override {
        TrapCharacterQv::CheckShowShield = nullptr;
        BotCourse::TearDown();
    }

    void PlacePlayer(glm::vec3 at) { player->GetTransform().SetPosition(at); }
    engine::Transform& Point(const char* name, glm::vec3 at) {
        engine::Transform& t = engine::GameObject::Create(name).GetTransform();
        t.SetPosition(at);
        return t;
    }
    // A bot T at `at`; `configure` runs before it wakes. Its trigger area is `area`.
    template <class T>
    T& Bot(const char* name, glm::vec3 at, const std::function<void(T&)>& configure = {}) {
        area = engine::GameObject::Create(std::string(name) + " area").AddComponent<PlayerTriggerAreaQv>();
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        go.GetTransform().SetPosition(at);
        auto* agent = go.AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.35f;
        agent->height = 1.8f;
        agent->speed = 4;
        agent->acceleration = 30;
        go.AddComponent<NavmeshAgentCControllerQv>();
        T* bot = go.AddComponent<T>();
        bot->playerTriggerArea = area;
        bot->AttackRange = 1.2f;
        if (configure) configure(*bot);
        go.SetActive(true);
        Step(2);
        return *bot;
    }
    void Enter() { area->OnPlayerEnter(*player); }
    void Exit() { area->OnPlayerExit(*player); }
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    // The death screen of a death once its 2 s delay is over: the revive offer (true) or the
    // final-death screen (false).
    bool ReviveOffered() {
        auto* gui = KeloExtension::GUI::GUIController::Ins();
        auto open = [](auto* screen) { return screen && screen->GetGameObject().ActiveInHierarchy(); };
        return open(gui->GetGUI<ReviveGUIQv>()) && !open(gui->GetGUI<RipGUIQv>());
    }

    // Turns the open revive offer down and leaves the replay screen it leads to (the fixture has
    // no session to replay, so the player revives here); both screens' pauses are lifted. False
    // when no offer was open or the game stays paused.
    bool RefuseReviveAndReplay() {
        auto* gui = KeloExtension::GUI::GUIController::Ins();
        ReviveGUIQv* offer = gui->GetGUI<ReviveGUIQv>();
        if (!offer || !offer->GetGameObject().ActiveInHierarchy()) return false;
        offer->OnClickNoThanksButton();
        if (RipGUIQv* rip = gui->GetGUI<RipGUIQv>()) rip->Close();
        player->Revive();
        return engine::Time::TimeScale() > 0;
    }

    PlayerQv* player = nullptr;
    PlayerTriggerAreaQv* area = nullptr;
};

}  // namespace enemy_test
