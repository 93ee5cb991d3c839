// The jumper bot's link crossings on the bot course: a link marked as a ledge or a ladder is
// climbed (up to the climb point, then on to the far end) and completed once; an unmarked link
// keeps the plain jump; a bot that fails halfway up stops at once, never completes the link, and
// a climb step the animation raises afterwards does not move it.
#include <gtest/gtest.h>

#include "BotRace.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/bots/JumperBotQv.h"
#include "game/player/ClimbLink.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"

namespace {

using OruBot::JumperBotQv;

class JumperBotTest : public bot_test::BotRace {
protected:
    // Marks the A-B link: the climb point stands on B's near edge, facing along the course.
    ClimbLink& MarkLink(ClimbLinkType type) {
        engine::GameObject& top = engine::GameObject::Create("Climb point", &linkAB->GetTransform());
        top.GetTransform().SetPosition({0, 0.5f, 12.7f});
        ClimbLink* marker = linkAB->GetGameObject().AddComponent<ClimbLink>();
        marker->ClimbType = type;
        marker->ClimbPoint = &top.GetTransform();
        return *marker;
    }
    JumperBotQv& Jumper() {
        auto* bot = dynamic_cast<JumperBotQv*>(&SpawnBot());
        EXPECT_NE(bot, nullptr) << "the shipped bot is the jumper bot";
        bot->climbStartOffset = {0, -0.4f, -0.45f};
        return *bot;
    }
    // Frames until the bot is on B; records whether it climbed and whether it took the jump.
    bool CrossToB(JumperBotQv& bot, float seconds = 12) {
        return RunUntil(
            [&] {
                climbed |= bot.isDoingOffMeshLink;
                jumped |= bot.Controller()->isJumping;
                highest = std::max(highest, bot.GetTransform().Position().y);
                return bot.GetTransform().Position().z > 13.5f && !bot.Controller()->isDoingOffMeshLink;
            },
            static_cast<int>(seconds * 60));
    }
    bool climbed = false, jumped = false;
    float highest = -100;
};

TEST_F(JumperBotTest, CrossesEachKindOfLinkItsOwnWay) {
    struct Row {
        const char* name;
        bool marked;
        ClimbLinkType type;
        bool climbs;
    } rows[] = {{"unmarked: the plain jump", false, ClimbLinkType::Normal, false},
                {"ledge", true, ClimbLinkType::Normal, true},
                {"ladder", true, ClimbLinkType::Lader, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        climbed = jumped = false;
        if (row.marked) MarkLink(row.type);
        JumperBotQv& bot = Jumper();
        bot.Connect({0, 2}, true);
        ASSERT_TRUE(CrossToB(bot));
        EXPECT_EQ(climbed, row.climbs);
        EXPECT_EQ(jumped, !row.climbs);
        EXPECT_FALSE(bot.Controller()->isDoingOffMeshLink) << "the link was completed";
        EXPECT_GT(bot.GetTransform().Position().z, 12.5f);
        EXPECT_NEAR(bot.GetTransform().Position().y, 0.5f, 0.3f) << "stands on B";
        ASSERT_TRUE(RunUntil([&] { return bot.Profile.Stage() == 2; }, 60 * 10)) << "and runs on";
    }
}

TEST_F(JumperBotTest, AFailureOnTheLedgeAbandonsTheClimbForGood) {
    MarkLink(ClimbLinkType::Normal);
    JumperBotQv& bot = Jumper();
    bot.timeClimbStep = 5;  // it hangs waiting for the animation's step
    bot.Connect({0, 2}, true);
    CharacterModelQv* model = bot.graphic ? bot.graphic->GetModel() : nullptr;
    CharacterAnimatorQv* animator = model ? model->Animator() : nullptr;
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(RunUntil([&] { return bot.isDoingOffMeshLink && animator->OnClimbStep; }, 60 * 10));
    bot.FallSuicide(nullptr);
    EXPECT_FALSE(bot.isDoingOffMeshLink);
    EXPECT_FALSE(engine::Tweens::IsTweening(bot.ClimbTweenID()));
    EXPECT_FALSE(animator->OnClimbStep) << "a late climb step of the animation finds nothing to move";
    float highest = -100;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        highest = std::max(highest, bot.GetTransform().Position().y);
        if (bot.isAlive && !bot.IsSuiciding) break;  // respawned at its area's entry
    }
    EXPECT_LT(highest, 0.4f) << "it was not pulled up onto the ledge";
}

}  // namespace
