// The crowd of bots around the player: how it fills up, who is announced and when, how start
// configs are dealt, and that a world switch leaves no bot behind in the old world's areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BotRace.h"
#include "engine/core/Resources.h"
#include "game/bots/JumperBotManagerQv.h"
#include "game/bots/ParkourBotManager.h"
#include "game/bots/ProfileData.h"

namespace {

using OruBot::ParkourBotManager;

// Bots join and leave as frames are stepped, so counts and notices can be compared after a known
// number of frames. A notice pairs the bot's name with true for a join or false for a leave, in
// the order they were raised.
class BotCrowd : public bot_test::BotRace {
protected:
    // The object stays inactive until the fields are filled, so the manager first becomes active
    // with its limits, names and configs in place. A test still has to call Initialize and SetOn
    // before anybody joins.
    ParkourBotManager& Make(int min, int max, float delay) {
        engine::GameObject& go = engine::GameObject::Create("Crowd");
        go.SetActive(false);
        auto* m = go.AddComponent<ParkourBotManager>();
        m->botTemplate = engine::Resources::Load<engine::Template>("Prefabs/Bots/ParkourBot");
        m->nameDatas = names;
        m->minBotNum = min;
        m->maxBotNum = max;
        // Each entry is StageOffset, TotalStage, MinStage. The totals 2, 3 and 4 must stay
        // different, because StartConfigsAreDealtWithoutRepeats tells the configs apart by them.
        m->startConfigs = {{0, 2, 0}, {0, 3, 0}, {1, 4, 1}};
        m->createDelayer.SetTime(delay, delay);
        go.SetActive(true);
        notices_ = ParkourBotManager::OnConnectNotify.Subscribe(
            [this](const std::string& name, bool connected) { notices.emplace_back(name, connected); });
        return *m;
    }
    size_t Count(const ParkourBotManager& m) const { return m.CreatedBots().size(); }

    std::vector<std::pair<std::string, bool>> notices;

private:
    // Declared after notices and therefore destroyed before it, so the list the handler writes to
    // outlives the subscription.
    engine::Subscription notices_;
};

TEST_F(BotCrowd, FillsToTheMinimumAtOnceThenOnePerDelayToTheMaximum) {
    // One name more than the five bots the test lets in, so dealing without repeats is possible.
    names->Names = {"Ada", "Bo", "Cy", "Di", "Ed", "Flo"};
    ParkourBotManager& m = Make(3, 5, 1.0f);
    Step(3);
    EXPECT_EQ(Count(m), 0u) << "nobody joins before the manager is initialised and on";
    m.Initialize(player);
    Step(3);
    EXPECT_EQ(Count(m), 0u) << "nor while it is off";
    m.SetOn(true);
    for (size_t expected = 1; expected <= 3; ++expected) {
        Step();
        EXPECT_EQ(Count(m), expected) << "one a frame up to the minimum";
    }
    ASSERT_EQ(notices.size(), 1u) << "only the bot that reaches the minimum is announced";
    EXPECT_EQ(notices[0], std::make_pair(m.CreatedBots()[2]->Profile.Name, true));
    // 30 frames at 1/60 s are half of the 1 s delay.
    Step(30);
    EXPECT_EQ(Count(m), 3u) << "above the minimum a join waits for its delay";
    // The 30 frames above already count towards the delay, so 60 more are enough for the fourth
    // bot. The fifth waits a whole delay, about 60 frames, and gets 70.
    ASSERT_TRUE(RunUntil([&] { return Count(m) == 4; }, 60));
    ASSERT_TRUE(RunUntil([&] { return Count(m) == 5; }, 70));
    Step(200);
    EXPECT_EQ(Count(m), 5u) << "never above the maximum";
    // These are the joins of bots three, four and five; the first two came in below the minimum,
    // unannounced.
    EXPECT_EQ(notices.size(), 3u);
    std::set<std::string> shown;
    for (const auto& bot : m.CreatedBots()) shown.insert(bot->Profile.Name);
    EXPECT_EQ(shown.size(), 5u) << "names are dealt without repeats";
    for (size_t i = 0; i < m.CreatedBots().size(); ++i)
        EXPECT_EQ(m.CreatedBots()[i]->Controller()->Agent()->avoidancePriority, static_cast<int>(i) + 50);
}

TEST_F(BotCrowd, ALeaverIsAnnouncedAndReplacedAtOnceOnlyBelowTheMinimum) {
    ParkourBotManager& m = Make(2, 3, 5.0f);
    m.Initialize(player);
    m.SetOn(true);
    ASSERT_TRUE(RunUntil([&] { return Count(m) == 3; }, 400));
    notices.clear();
    // At the maximum, one leaves: the crowd is still at the minimum, so the next join waits a
    // whole delay from the leave.
    OruBot::ParkourBot* leaver = m.CreatedBots()[0].Get();
    std::string first = leaver->Profile.Name;
    leaver->Disconnect();
    ASSERT_TRUE(RunUntil([&] { return Count(m) == 2; }, 300));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(first, false));
    std::vector<const OruBot::ProfileData*> ranking;
    m.GetProfiles(ranking);
    EXPECT_EQ(ranking.size(), 3u) << "the player and the two bots still racing";
    // Compared by address, not by name: the fixture's list holds two names for three bots, so a
    // name would not identify the leaver.
    EXPECT_EQ(std::count(ranking.begin(), ranking.end(), &leaver->Profile), 0) << "a bot that left is not ranked";
    // 100 frames are about 1.7 s, well inside the 5 s delay.
    Step(100);
    EXPECT_EQ(Count(m), 2u);
    // Below the minimum a replacement joins in the next frame and is announced after the leave.
    std::string second = m.CreatedBots()[0]->Profile.Name;
    m.CreatedBots()[0]->Disconnect();
    ASSERT_TRUE(RunUntil([&] { return Count(m) == 1; }, 300));
    // RunUntil returns without stepping again, so this is the first frame after the count fell to
    // one.
    Step();
    ASSERT_EQ(Count(m), 2u);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[1], std::make_pair(second, false));
    // The bot that stayed has moved up to index 0, which puts the replacement at index 1. Its join
    // is announced because it brings the crowd back to the minimum of 2.
    EXPECT_EQ(notices[2], std::make_pair(m.CreatedBots()[1]->Profile.Name, true));
}

TEST_F(BotCrowd, StartConfigsAreDealtWithoutRepeats) {
    ParkourBotManager& m = Make(0, 0, 1.0f);
    // Three full passes over the list also cover the point where it has been dealt out and starts
    // again.
    for (int round = 0; round < 3; ++round) {
        std::set<int> dealt;  // the configs differ in TotalStage
        for (size_t i = 0; i < m.startConfigs.size(); ++i) dealt.insert(m.GetRandomStartConfig().TotalStage);
        EXPECT_EQ(dealt.size(), m.startConfigs.size()) << "round " << round;
    }
    m.startConfigs.clear();
    EXPECT_EQ(m.GetRandomStartConfig().TotalStage, 0) << "no configs: the default one";
}

TEST_F(BotCrowd, NoBotJoinsACourseOfOneAreaOrNone) {
    ParkourBotManager& m = Make(2, 3, 0.1f);
    m.Initialize(player);
    m.SetOn(true);
    // No frame has run since SetOn, so the course is cut down before the manager can let anybody
    // in.
    manager->SetArea({areaA});
    Step(60);
    EXPECT_EQ(Count(m), 0u);
    EXPECT_TRUE(notices.empty());
}

TEST_F(BotCrowd, AWorldSwitchLeavesNoBotInTheOldAreas) {
    ParkourBotManager& m = Make(3, 3, 1.0f);
    auto* glue = engine::GameObject::Create("Glue").AddComponent<JumperBotManagerQv>();
    m.Initialize(player);
    m.SetOn(true);
    ASSERT_TRUE(RunUntil([&] { return Count(m) == 3; }, 60));
    // OnLoadWorldStart empties CreatedBots, so the bots are remembered by address to ask them
    // afterwards whether they are in the pool.
    std::vector<OruBot::ParkourBot*> bots;
    for (const auto& b : m.CreatedBots()) bots.push_back(b.Get());
    glue->OnLoadWorldStart();
    EXPECT_FALSE(m.IsOn());
    EXPECT_EQ(Count(m), 0u);
    EXPECT_EQ(manager->TotalArea(), 0);
    for (auto* area : {areaA, areaB, areaC}) EXPECT_EQ(area->ConnectedCount(), 0);
    for (auto* bot : bots) EXPECT_TRUE(bot->IsInPool());
    // The old world's areas go; the crowd comes back on only when the new world has loaded, and
    // stays empty while the new world has handed over no course.
    for (auto* area : {areaA, areaB, areaC}) engine::GameObject::Destroy(&area->GetGameObject());
    Step(30);
    glue->OnLoadWorldComplete(nullptr);
    EXPECT_TRUE(m.IsOn());
    Step(30);
    EXPECT_EQ(Count(m), 0u);
    // The one join notice dates from the filling, when the third bot brought the crowd to its
    // minimum of 3.
    EXPECT_TRUE(notices.size() == 1 && notices[0].second) << "clearing the crowd announces nobody";
}

}  // namespace
