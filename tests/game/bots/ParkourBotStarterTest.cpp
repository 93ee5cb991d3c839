/*
 * Checks the starter that keeps a set number of bots on the course. The tests configure one,
 * switch it on and step frames, watching its list of bots while it fills, loses a bot and is
 * cleared. They also cover the cases in which it must not create a bot at all.
 */
#include <gtest/gtest.h>

#include "BotRace.h"
#include "engine/core/Resources.h"
#include "game/bots/ParkourBotStarter.h"

namespace {

class Starter : public bot_test::BotRace {
protected:
    // The component is filled while its object is inactive, and IsOn is set after the first active
    // frame, so a test counts its frames from the moment the starter is switched on.
    OruBot::ParkourBotStarter& Make(std::vector<OruBot::BotStartConfig> configs, int count) {
        engine::GameObject& go = engine::GameObject::Create("Starter");
        go.SetActive(false);
        auto* s = go.AddComponent<OruBot::ParkourBotStarter>();
        s->botTemplate = engine::Resources::Load<engine::Template>("Prefabs/Bots/ParkourBot");
        s->names = names;
        s->startConfigs = std::move(configs);
        s->botCount = count;
        s->joinDelay.SetTime(1, 1);
        go.SetActive(true);
        Step();
        s->IsOn = true;
        return *s;
    }
};

TEST_F(Starter, FillsToItsCountAtOnceThenReplacesALeaverAfterItsDelay) {
    OruBot::ParkourBotStarter& s = Make({{0, 2, 0}, {0, 1, 0}}, 3);
    Step(3);
    ASSERT_EQ(s.Bots().size(), 3u);
    for (const auto& bot : s.Bots()) {
        EXPECT_TRUE(bot->IsConnected);
        EXPECT_LT(bot->CurrentAreaIndex.Start, bot->CurrentAreaIndex.End);
    }
    OruBot::ParkourBot* leaver = s.Bots()[1].Get();
    leaver->Disconnect();
    ASSERT_TRUE(RunUntil([&] { return s.Bots().size() == 2; }, 300));
    // 30 frames are half of the 1 s join delay; the 120 allowed below are twice the delay.
    Step(30);  // within the delay: nobody new yet
    EXPECT_EQ(s.Bots().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return s.Bots().size() == 3; }, 120));
    s.ClearBots();
    EXPECT_TRUE(s.Bots().empty());
    for (auto* area : {areaA, areaB, areaC}) EXPECT_EQ(area->ConnectedCount(), 0);
}

TEST_F(Starter, NoConfigsOrTooShortACourseSpawnsNobody) {
    OruBot::ParkourBotStarter& none = Make({}, 3);
    Step(5);
    EXPECT_TRUE(none.Bots().empty());
    manager->SetArea({areaA});  // one area: no stretch to run
    OruBot::ParkourBotStarter& shortCourse = Make({{0, 2, 0}}, 3);
    Step(5);
    EXPECT_TRUE(shortCourse.Bots().empty());
    // Neither starter has even instantiated a bot from the template. The first one is still on
    // here, so this covers both.
    EXPECT_EQ(KeloExtension::PoolObjects::Ins()->instantiatedObjects.count("ParkourBot"), 0u);
}

}  // namespace
