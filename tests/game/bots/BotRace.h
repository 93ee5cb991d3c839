/*
 * Gives bot tests a race that is ready to run: SetUp lays out the platforms, puts a chain of point
 * groups on each one and hands the resulting areas to the manager in course order. A test then
 * takes a bot from SpawnBot, changes its settings and starts it with Connect. A bot that has left
 * reports through OnDisconnect into a shared list, which tests poll to learn that its run is over.
 * The base SetUp has to come first, since it creates the runtime in which the objects live.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BotTestCourse.h"
#include "engine/core/Resources.h"
#include "game/bots/AreaPointGroup.h"
#include "game/bots/BotSuicidePoint.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBot.h"
#include "game/util/PoolObjects.h"

namespace bot_test {

// The test course cut into three parkour areas (one per platform, each a chain of waypoint
// groups), the area manager, and bots spawned from the shipped bot template.
class BotRace : public BotCourse {
protected:
    void SetUp() override {
        BotCourse::SetUp();
        BuildCourse();
        manager = engine::GameObject::Create("Areas").AddComponent<OruBot::ParkourAreaManager>();
        // Each area holds the link that leads out of it, so the last one has none. Area A starts
        // with two points side by side, which gives bots two entry points; its second group, at z
        // 8.8, lies just before the link's start at z 9.4.
        areaA = &Area("Area A", surfaceA, {linkAB}, {{{-1, 0, 1.5f}, {1, 0, 1.5f}}, {{0, 0, 8.8f}}});
        areaB = &Area("Area B", surfaceB, {linkBC}, {{{0, 0.5f, 13.8f}}, {{0, 0.5f, 21.5f}}});
        areaC = &Area("Area C", surfaceC, {}, {{{0, -0.5f, 26}}, {{0, -0.5f, 34}}});
        // The place in this list is the stage number: A is 0, B is 1 and C is 2, so a bot
        // connected with {0, 2} runs from A to C.
        manager->SetArea({areaA, areaB, areaC});
        names = std::make_shared<OruBot::NameDatas>();
        names->Names = {"Ada", "Bo"};
        player = std::make_shared<OruBot::ProfileData>("", 0, true);
        // One frame runs before the test body, so a test finds the pieces of the areas already
        // switched off.
        Step();
    }

    // An area over `surface` whose groups follow one another in the order given.
    OruBot::ParkourArea& Area(const char* name, engine::NavMeshSurface* surface,
                              std::vector<engine::NavMeshLink*> links,
                              std::vector<std::vector<glm::vec3>> groups) {
        engine::GameObject& root = engine::GameObject::Create(name);
        auto* area = root.AddComponent<OruBot::ParkourArea>();
        area->surfaces.emplace_back(surface);
        for (auto* l : links) area->links.emplace_back(l);
        OruBot::AreaPointGroup* previous = nullptr;
        for (size_t g = 0; g < groups.size(); ++g) {
            engine::GameObject& go =
                engine::GameObject::Create(engine::Str(name, " group ", g), &root.GetTransform());
            auto* group = go.AddComponent<OruBot::AreaPointGroup>();
            for (const glm::vec3& p : groups[g]) {
                engine::GameObject& point = engine::GameObject::Create("Point", &go.GetTransform());
                point.GetTransform().SetPosition(p);
                group->Points.emplace_back(&point.GetTransform());
            }
            if (previous) previous->NextGroups.emplace_back(group);
            // The first group is the entry of the area. The chain is linked forwards only, and its
            // last group has no NextGroups.
            if (!previous) area->FirstPointGroup = group;
            previous = group;
        }
        return *area;
    }
    // The groups built by SetUp have no such points, so a test that wants a staged failure adds
    // one here before the bot connects.
    OruBot::BotSuicidePoint& SuicidePoint(OruBot::AreaPointGroup& group, glm::vec3 at,
                                          OruBot::SuicideType type, float crashDistance = 0.5f) {
        engine::GameObject& go = engine::GameObject::Create("Suicide", &group.GetTransform());
        go.GetTransform().SetPosition(at);
        auto* point = go.AddComponent<OruBot::BotSuicidePoint>();
        point->SuicideType = type;
        point->CrashDistance = crashDistance;
        group.SuicidePoints.emplace_back(point);
        return *point;
    }
    // Follows the first successor index times, so index must be below the length of the chain.
    // Group(*areaA, 1) is the group at z 8.8.
    OruBot::AreaPointGroup& Group(OruBot::ParkourArea& area, size_t index) {
        OruBot::AreaPointGroup* g = area.FirstPointGroup.Get();
        for (size_t i = 0; i < index; ++i) g = g->NextGroups[0].Get();
        return *g;
    }

    // A bot from the shipped template, not yet connected; no failures or rests unless a test
    // sets them.
    OruBot::ParkourBot& SpawnBot() {
        auto tpl = engine::Resources::Load<engine::Template>("Prefabs/Bots/ParkourBot");
        // Taken from the pool, which is also where a bot goes when it leaves; tests check that
        // with IsInPool.
        auto* bot = KeloExtension::PoolObjects::Ins()->Spawn<OruBot::ParkourBot>(tpl);
        bot->names = names;
        bot->playerProfile = player;
        // DieRatio, RestRatio and MoveSpeed; UpdateConfigs applies them while isTesting is set.
        bot->testConfig = {0, 0, 5};
        bot->OnDisconnect = [this](OruBot::ParkourBot& b) { left.push_back(&b); };
        return *bot;
    }

    // Plain pointers that own nothing: once a test has destroyed the areas' objects, they must not
    // be followed any more.
    OruBot::ParkourAreaManager* manager = nullptr;
    OruBot::ParkourArea *areaA = nullptr, *areaB = nullptr, *areaC = nullptr;
    std::shared_ptr<OruBot::NameDatas> names;
    std::shared_ptr<OruBot::ProfileData> player;
    // Gets one entry per OnDisconnect call, so a bot that left twice would show up as a second
    // entry.
    std::vector<OruBot::ParkourBot*> left;
};

}  // namespace bot_test
