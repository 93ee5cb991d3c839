// Ten bots race world 0 beside the player, in the shipped scene with its shipped parkour areas,
// each on the stretch its start config gives at the player's stage (six of them in test mode, with
// no failures or rests): every bot that stages no failure reaches the end of its stretch within the
// time bound, none hangs on a link, none falls through the world, and no bot is put back for want
// of headway.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameModule.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/bots/AgentController.h"
#include "game/bots/AreaPointGroup.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBot.h"
#include "game/bots/ParkourBotStates.h"
#include "game/data/GameDataTestSupport.h"
#include "game/player/PlayerQv.h"
#include "game/util/PoolObjects.h"
#include "support/TestWorld.h"

namespace {

using OruBot::ParkourBot;

constexpr int kBots = 10;
constexpr int kCleanRunners = 6;
constexpr double kStep = 1.0 / 60.0;
constexpr float kTimeBound = 100;  // [s] of game time for the longest stretch
constexpr float kMaxLinkTime = 3;  // [s] on one link

struct Watch {
    ParkourBot* bot = nullptr;
    OruBot::AreaIndex stretch;
    bool failed = false;  // staged a failure at least once
    bool left = false;
    int lastStage = 0;
    float leftAt = 0;
    float linkTime = 0, longestLink = 0;
    float lowest = std::numeric_limits<float>::max();  // while not failing
};

class World0Race : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        engine::Settings::Set("data_dir", dir_.Path());
        engine::Settings::Set("audio.device", "null");
        rt_ = std::make_unique<engine::Runtime>();
        game::RegisterGame(*rt_);
        rt_->GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        engine::SceneManager::LoadSceneAsync("World0");
        rt_->Frames(3, kStep);
        for (auto* chain : rt_->FindObjectsOfType<CheckPointManagerQv>()) rooms_ = chain;
        ASSERT_NE(rooms_, nullptr);
        manager_ = engine::GameObject::Create("Areas").AddComponent<OruBot::ParkourAreaManager>();
        std::vector<engine::Ref<OruBot::ParkourArea>> areas;
        for (const auto& a : rooms_->areas)
            if (auto* area = dynamic_cast<OruBot::ParkourArea*>(a.Get())) areas.emplace_back(area);
        manager_->SetArea(areas);
        engine::GameObject* player = engine::Resources::Instantiate("Prefabs/Player/Player");
        ASSERT_NE(player, nullptr);
        player->GetComponent<PlayerQv>()->SetPosition(rooms_->rooms[0]->StartPoint->Position(),
                                                      glm::quat(1, 0, 0, 0));
        rt_->Frames(2, kStep);
    }
    void TearDown() override {
        rt_.reset();
        PrefsTest::TearDown();
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Runtime> rt_;
    CheckPointManagerQv* rooms_ = nullptr;
    OruBot::ParkourAreaManager* manager_ = nullptr;
};

TEST_F(World0Race, TenBotsRunTheirStretchesBesideThePlayer) {
    ASSERT_GE(manager_->TotalArea(), 10) << "world 0 has a parkour area per room";
    auto tpl = engine::Resources::Load<engine::Template>("Prefabs/Bots/ParkourBot");
    auto names = engine::Resources::Load<OruBot::NameDatas>("Datas/Bots/Names");
    auto player = std::make_shared<OruBot::ProfileData>("", 0, true);
    ASSERT_TRUE(tpl && names);
    engine::LogCapture log;
    // Stretches of one and two rooms around the player's stage, as the bot starter deals them (a
    // room is 50-60 m: two rooms keep the run short, under the sanitizers too).
    const OruBot::BotStartConfig configs[kBots] = {{0, 2, 0}, {-1, 2, 0}, {1, 2, 1},  {0, 1, 0}, {-1, 1, 0},
                                                   {0, 2, 0}, {1, 1, 1},  {-2, 2, 0}, {2, 2, 2}, {3, 2, 3}};
    std::vector<Watch> watches(kBots);
    for (int i = 0; i < kBots; ++i) {
        ParkourBot* bot = KeloExtension::PoolObjects::Ins()->Spawn<ParkourBot>(tpl);
        ASSERT_NE(bot, nullptr);
        bot->names = names;
        bot->playerProfile = player;
        Watch& w = watches[i];
        w.bot = bot;
        w.stretch = manager_->CalculateIndex(player->Stage(), configs[i]);
        bot->OnDisconnect = [&w](ParkourBot&) {
            w.left = true;
            w.leftAt = engine::Time::GameTime();
        };
        bot->SetPriority(i);
        // Six run clean (test mode: no failures, no rests), four with the behaviour they ship with.
        bot->Connect(w.stretch, i < kCleanRunners);
        w.lastStage = w.stretch.Start;
    }
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < kTimeBound &&
           !std::all_of(watches.begin(), watches.end(), [](const Watch& w) { return w.left; })) {
        rt_->Frames(1, kStep);
        for (Watch& w : watches) {
            if (w.left) continue;
            ParkourBot& b = *w.bot;
            w.failed = w.failed || b.IsSuiciding || !b.isAlive || b.Machine().IsIn<OruBot::SuicideState>();
            w.lastStage = b.Profile.Stage();
            const bool onLink = b.Controller()->isDoingOffMeshLink;
            w.linkTime = onLink ? w.linkTime + static_cast<float>(kStep) : 0;
            w.longestLink = std::max(w.longestLink, w.linkTime);
            if (!b.IsSuiciding && b.isAlive) w.lowest = std::min(w.lowest, b.GetTransform().Position().y);
        }
    }
    // The course's lowest ground: its lowest waypoint.
    float floor = std::numeric_limits<float>::max();
    for (auto* group : rt_->FindObjectsOfType<OruBot::AreaPointGroup>())
        for (const auto& p : group->Points)
            if (p) floor = std::min(floor, p->Position().y);
    int finishers = 0;
    for (const Watch& w : watches) {
        SCOPED_TRACE(testing::Message() << w.bot->Profile.Name << " on stages " << w.stretch.Start << "-"
                                        << w.stretch.End << ", reached " << w.lastStage);
        EXPECT_LT(w.longestLink, kMaxLinkTime);
        EXPECT_GT(w.lowest, floor - 1.0f) << "below the course while running";
        if (w.failed) continue;
        ++finishers;
        EXPECT_TRUE(w.left) << "did not finish in " << kTimeBound << " s";
        EXPECT_EQ(w.lastStage, w.stretch.End);
    }
    EXPECT_GE(finishers, kCleanRunners);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("no headway"), std::string::npos) << line.text;
        EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace
