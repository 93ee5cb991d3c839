// Twenty bots race world 0 beside the player, joined by the bot manager as in play (shipped bot
// template, names and start configs; rests and failures on) with the rank panel's rows on: at
// every refresh the rows list the player and every racing bot, ordered by stage, each showing its
// racer's stage; and no bot that is running stands still for more than a few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/bots/AgentController.h"
#include "game/bots/JumperBotManagerQv.h"
#include "game/bots/ListRankItem.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBot.h"
#include "game/bots/ParkourBotManager.h"
#include "game/bots/ParkourBotStates.h"
#include "game/bots/ProfileData.h"
#include "game/bots/RankUI.h"
#include "game/data/GameDataTestSupport.h"
#include "game/player/PlayerQv.h"
#include "support/TestWorld.h"

namespace {

using OruBot::ParkourBot;
using OruBot::ParkourBotManager;

constexpr int kBots = 20;
constexpr double kStep = 1.0 / 60.0;
constexpr float kRaceTime = 45;  // [s] of game time
constexpr float kStuckLimit = 4;  // [s] running without a metre of headway

class World0Crowd : public game_test::PrefsTest {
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
        CheckPointManagerQv* rooms = nullptr;
        for (auto* chain : rt_->FindObjectsOfType<CheckPointManagerQv>()) rooms = chain;
        ASSERT_NE(rooms, nullptr);
        // The shipped managers; the glue hands the room chain's course to the area manager.
        engine::GameObject* managers = engine::Resources::Instantiate("Prefabs/Bots/BotManagers");
        ASSERT_NE(managers, nullptr);
        rt_->Frames(1, kStep);
        crowd_ = ParkourBotManager::Ins();
        ASSERT_NE(crowd_, nullptr);
        JumperBotManagerQv::Ins()->OnInitMap(*rooms);
        engine::GameObject* player = engine::Resources::Instantiate("Prefabs/Player/Player");
        ASSERT_NE(player, nullptr);
        player->GetComponent<PlayerQv>()->SetPosition(rooms->rooms[0]->StartPoint->Position(), glm::quat(1, 0, 0, 0));
        // The panel as the play screen has it, with a row for everyone.
        engine::GameObject& panel = engine::GameObject::Create("Rank");
        list_ = engine::GameObject::Create("Rows", &panel.GetTransform()).AddComponent<OruBot::ListRankItem>();
        list_->itemTemplate = engine::Resources::Load<engine::Template>("Prefabs/Rivals/RankItem");
        rank_ = panel.AddComponent<OruBot::RankUI>();
        rank_->rankItems = list_;
        rank_->maxRows = kBots + 1;
        rt_->Frames(2, kStep);
    }
    void TearDown() override {
        rt_.reset();
        PrefsTest::TearDown();
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Runtime> rt_;
    ParkourBotManager* crowd_ = nullptr;
    OruBot::ListRankItem* list_ = nullptr;
    OruBot::RankUI* rank_ = nullptr;
};

struct Headway {
    glm::vec3 from{0};
    float still = 0, longest = 0;
};

TEST_F(World0Crowd, TwentyBotsRaceBesideThePlayerRankedByStageAndNeverStuck) {
    crowd_->minBotNum = crowd_->maxBotNum = kBots;
    crowd_->Initialize(std::make_shared<OruBot::ProfileData>("", 0, true));
    crowd_->SetOn(true);
    engine::LogCapture log;
    std::map<const ParkourBot*, Headway> headway;
    int refreshes = 0, joined = 0;
    engine::Subscription joins =
        ParkourBotManager::OnConnectNotify.Subscribe([&](const std::string&, bool connected) { joined += connected; });
    const float start = engine::Time::GameTime();
    float lastRefresh = -1;
    while (engine::Time::GameTime() - start < kRaceTime) {
        rt_->Frames(1, kStep);
        for (const auto& ref : crowd_->CreatedBots()) {
            ParkourBot* bot = ref.Get();
            Headway& h = headway[bot];
            const glm::vec3 at = bot->GetTransform().Position();
            const bool running = bot->IsConnected && bot->isAlive && !bot->IsSuiciding &&
                                 bot->Machine().IsIn<OruBot::MoveState>() && !bot->Controller()->isDoingOffMeshLink;
            if (!running || glm::distance(at, h.from) > 1.0f) {
                h.from = at;
                h.still = 0;
            } else {
                h.still += static_cast<float>(kStep);
                h.longest = std::max(h.longest, h.still);
            }
        }
        // The panel refreshes by itself; its rows are checked against the racers right after a
        // refresh made here, so that no racer moves on between the two.
        if (rank_->delayUpdate.nextTime == lastRefresh) continue;
        lastRefresh = rank_->delayUpdate.nextTime;
        ++refreshes;
        rank_->UpdateRank();
        const auto& rows = list_->UsingItems();
        if (crowd_->CreatedBots().empty()) continue;
        ASSERT_EQ(rows.size(), crowd_->CreatedBots().size() + 1);
        int previousStage = 1 << 20;
        bool playerSeen = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            const OruBot::ProfileData* p = rows[i]->HoldingData.profile;
            ASSERT_NE(p, nullptr);
            SCOPED_TRACE(testing::Message() << "row " << i << ": " << p->Name);
            EXPECT_LE(p->Stage(), previousStage) << "ordered by stage";
            EXPECT_EQ(rows[i]->stageText->text, std::to_string(p->Stage() + 1));
            previousStage = p->Stage();
            playerSeen = playerSeen || p->IsPlayer;
        }
        EXPECT_TRUE(playerSeen);
    }
    EXPECT_GE(refreshes, static_cast<int>(kRaceTime / rank_->delayUpdate.timeDelay) - 2);
    EXPECT_GE(joined, 1);
    EXPECT_EQ(headway.size() >= static_cast<size_t>(kBots), true) << "the crowd filled up";
    for (const auto& [bot, h] : headway) EXPECT_LT(h.longest, kStuckLimit) << bot->Profile.Name;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("no headway"), std::string::npos) << line.text;
        EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace
