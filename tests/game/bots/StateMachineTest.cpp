/*
 * Checks the generic state machine and, separately, how an enemy bot catches the player. The
 * machine is driven with two small states that write their calls into the owner's list, so the
 * order of creation, enter, exit and logic is compared as strings. The catch tests run in the
 * player's test world with a trigger area and a bot whose attack finishes inside the Attack call.
 * Sounds are checked by taking the clips played so far, which empties the record for the next
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bots/BotCQv.h"
#include "game/bots/StateMachine.h"
#include "game/player/PlayerTestSupport.h"
#include "game/world/PlayerTriggerAreaQv.h"
#include "game/world/TrapCharacterQv.h"

namespace {

// Serves only as a log: the states reach it through Owner() and append to it.
struct Owner {
    std::vector<std::string> calls;
};

struct StateA : BaseState<Owner> {
    void OnCreated() override { Owner().calls.push_back("A created"); }
    void Enter() override { Owner().calls.push_back("A enter"); }
    void Exit() override { Owner().calls.push_back("A exit"); }
    void HandleLogic() override { Owner().calls.push_back("A logic"); }
    // Counted in a field and kept out of the log, so that after a run the log holds logic calls
    // alone.
    void FrameUpdate() override { ++frames; }
    int frames = 0;
};
struct StateB : BaseState<Owner> {
    void Enter() override { Owner().calls.push_back("B enter"); }
    void Exit() override { Owner().calls.push_back("B exit"); }
};

TEST(StateMachine, StatesAreMadeOnceAndChangingToTheCurrentOneExitsAndReenters) {
    Owner owner;
    StateMachine<Owner> machine(owner, 0);
    EXPECT_EQ(machine.CurrentStateName, "");
    machine.ChangeState<StateA>();
    StateA* a = &machine.GetState<StateA>();
    machine.ChangeState<StateA>();
    EXPECT_EQ(&machine.GetState<StateA>(), a);  // kept, with its fields
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A created", "A enter", "A exit", "A enter"}));
    // The name is qualified, so the unnamed namespace shows in it.
    EXPECT_EQ(machine.CurrentStateName, "{anonymous}::StateA");
    EXPECT_TRUE(machine.IsIn<StateA>());
    // StateB has not been entered at this point; asking about it simply answers false.
    EXPECT_FALSE(machine.IsIn<StateB>());
}

TEST(StateMachine, BackToPrevStateMakesPreviousAndCurrentTheSame) {
    Owner owner;
    StateMachine<Owner> machine(owner, 0);
    machine.ChangeState<StateA>();
    machine.ChangeState<StateB>();
    owner.calls.clear();
    machine.BackToPrevState();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"B exit", "A enter"}));
    // Stepping back from B to A leaves A as the previous state too, so B is forgotten and a
    // further step back would not lead to it.
    EXPECT_EQ(machine.CurrentState(), machine.PrevState());
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<StateA>());
}

TEST(StateMachine, LogicRunsOnEveryIntervalPlusOneFrame) {
    for (int interval : {0, 1, 15}) {
        SCOPED_TRACE(interval);
        Owner owner;
        StateMachine<Owner> machine(owner, interval);
        machine.ChangeState<StateA>();
        owner.calls.clear();
        // An interval of n lets n frames pass between logic calls: 15 gives 48 frames and 3 calls,
        // 0 gives 3 frames and 3 calls. FrameUpdate still reaches the state on each frame.
        const int frames = 3 * (interval + 1);
        for (int i = 0; i < frames; ++i) machine.FrameUpdate();
        EXPECT_EQ(machine.GetState<StateA>().frames, frames);
        EXPECT_EQ(owner.calls.size(), 3u);
    }
}

// An enemy bot with no model: the catch's begin and hit come at once.
class CatchBot : public BotCQv<CatchBot> {
public:
    // Sets the flag the kill depends on: a hit from a bot without it lets the player live.
    void Init() override { IsAlive = true; }
};

class BotCatch : public player_test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Floor();
        Place({0, 0.1f, 0});
        Frames(2);
        area = engine::GameObject::Create("Area").AddComponent<PlayerTriggerAreaQv>();
        engine::GameObject& go = engine::GameObject::Create("Bot");
        // Kept inactive until its area and sounds are set, so that the bot does not wake with them
        // missing.
        go.SetActive(false);
        bot = go.AddComponent<CatchBot>();
        bot->playerTriggerArea = area;
        // Two different clips, so that a test can tell a voice call from an attack.
        bot->voiceSound = jumpClip;
        bot->attackSound = landClip;
        go.SetActive(true);
        Frames(1);
        // Drops whatever was played during the setup, so that each test sees only its own sounds.
        TakePlayed();
    }
    void TearDown() override {
        // The hook is static and outlives the test, while a test's lambda may hold references to
        // its locals; left in place, it would dangle in the next test.
        TrapCharacterQv::CheckShowShield = nullptr;
        PlayerTest::TearDown();
    }
    PlayerTriggerAreaQv* area = nullptr;
    CatchBot* bot = nullptr;
};

TEST_F(BotCatch, CatchKillsOnceAndOnlyWhileTheBotLives) {
    int completed = 0;
    bot->Attack(*player, [&] { ++completed; });
    EXPECT_FALSE(player->IsAlive);
    EXPECT_FALSE(bot->isAttacking);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{landClip});

    player->Revive();
    player->ActiveIfAlive();
    bot->IsAlive = false;  // the hit lands after the bot died: no kill, but sound and control back
    bot->Attack(*player, [&] { ++completed; });
    EXPECT_TRUE(player->IsAlive);
    EXPECT_TRUE(player->IsActivated);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{landClip});
}

TEST_F(BotCatch, ShieldShownTakesTheRevivesPlace) {
    // Answers yes at once, within the attack. The player dies all the same: the shield changes
    // what follows the kill and does not prevent it.
    TrapCharacterQv::CheckShowShield = [](std::function<void(bool)> answer) { answer(true); };
    bot->Attack(*player, nullptr);
    EXPECT_TRUE(bot->ShowShield());
    EXPECT_FALSE(player->IsAlive);
}

TEST_F(BotCatch, CatchThatResetsTheGameNeverKills) {
    bot->attackResetGame = true;
    bool asked = false;
    TrapCharacterQv::CheckShowShield = [&](std::function<void(bool)> answer) {
        asked = true;
        answer(true);
    };
    bot->Attack(*player, nullptr);
    EXPECT_TRUE(player->IsAlive);
    // A catch that resets the game does not even ask for the shield, although the hook would have
    // said yes.
    EXPECT_FALSE(asked);
    EXPECT_TRUE(bot->isAttacking);  // stays set: the game starts over
    bot->Attack(*player, nullptr);  // a catch during a catch is ignored
    EXPECT_TRUE(player->IsAlive);
}

TEST_F(BotCatch, VoiceCallsWhenThePlayerEntersThenEveryTenToFifteenSeconds) {
    area->OnPlayerEnter(*player);
    EXPECT_EQ(TakePlayed().size(), 1u);
    EXPECT_EQ(bot->ChasePlayer.Get(), player);
    int calls = 0;
    for (int i = 0; i < 60 * 31; ++i) {
        Frames(1);
        calls += static_cast<int>(TakePlayed().size());
    }
    // In 31 s, gaps of 15 s give calls at 15 and 30 s, and gaps of 10 s give calls at 10, 20 and
    // 30 s, hence two or three. The call on entering was already taken above.
    EXPECT_GE(calls, 2);
    EXPECT_LE(calls, 3);
    area->OnPlayerExit(*player);
    // 16 s is longer than the longest gap of 15 s, so silence means the calls have stopped and not
    // merely that the next one is still due.
    Frames(60 * 16);
    EXPECT_TRUE(TakePlayed().empty());
}

}  // namespace
