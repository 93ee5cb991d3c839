#include "game/world/DisableObjectGroundQv.h"
#include "game/world/DisapearGroundQv.h"
#include "game/world/TrapCharacterQv.h"
#include "game/world/TrapQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

using TrapResetTest = trap_test::TrapTest;

TEST_F(TrapResetTest, HiddenTrapStaysHiddenThroughARevivalAndReturnsOnReplay) {
    auto* trap = Add<TrapQv>("Blade", {}, [](TrapQv& t) { t.disapearAfterAffect = true; });
    Frames(1);
    trap->OnPlayerEnter(*player);
    EXPECT_FALSE(trap->GetGameObject().ActiveSelf());
    player->Revive();
    EXPECT_FALSE(trap->GetGameObject().ActiveSelf()) << "revived in place: the trap stays gone";
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_TRUE(trap->GetGameObject().ActiveSelf());
}

TEST_F(TrapResetTest, TrapHidesTheObjectItNamesNotItself) {
    auto* trap = Add<TrapQv>("Spikes", {}, [this](TrapQv& t) {
        t.disapearAfterAffect = true;
        t.objectDisapearAfterAffect = &Child("SpikeMesh", t);
    });
    Frames(1);
    trap->OnPlayerEnter(*player);
    EXPECT_TRUE(trap->GetGameObject().ActiveSelf());
    EXPECT_FALSE(trap->objectDisapearAfterAffect->ActiveSelf());
}

TEST_F(TrapResetTest, VanishedGroundReturnsOnReplay) {
    auto* ground = Add<DisapearGroundQv>("Tile");
    Frames(1);
    ground->OnPlayerLanded(*player);
    EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
    player->Revive();
    EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_TRUE(ground->GetGameObject().ActiveSelf());
}

// A chain of three stones, the first lit, each switching off its own barrier.
TEST_F(TrapResetTest, StoneChainLightsInOrderItsLastStoneRemovesItsTargetAndReplayRestoresIt) {
    DisableObjectGroundQv* stones[3];
    engine::GameObject* barriers[3];
    for (int i = 2; i >= 0; --i) {
        barriers[i] = &engine::GameObject::Create("Barrier" + std::to_string(i));
        stones[i] =
            Add<DisableObjectGroundQv>("Stone" + std::to_string(i), {}, [&](DisableObjectGroundQv& s) {
                s.target = barriers[i];
                s.nextGround = i < 2 ? stones[i + 1] : nullptr;
                s.effect = &Child("Glow", s);
                s.defaultActive = i == 0;
            });
    }
    Frames(1);
    EXPECT_TRUE(stones[0]->IsActivated());
    EXPECT_TRUE(stones[0]->effect->ActiveSelf());
    EXPECT_FALSE(stones[1]->effect->ActiveSelf());

    stones[1]->OnPlayerLanded(*player);  // an unlit stone does nothing
    EXPECT_TRUE(barriers[1]->ActiveSelf());

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(stones[i]->IsActivated());
        stones[i]->OnPlayerStanding(*player);
        EXPECT_FALSE(barriers[i]->ActiveSelf());
        EXPECT_FALSE(stones[i]->IsActivated());
        EXPECT_FALSE(stones[i]->effect->ActiveSelf());
    }

    player->Revive();
    EXPECT_FALSE(barriers[0]->ActiveSelf()) << "a revive in place leaves the chain as it is";
    GameplayManagerQv::OnReplay.Raise();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(barriers[i]->ActiveSelf()) << i;
    EXPECT_TRUE(stones[0]->IsActivated());
    EXPECT_FALSE(stones[1]->IsActivated());
}

TEST_F(TrapResetTest, StoneWithoutATargetNeverLights) {
    auto* stone =
        Add<DisableObjectGroundQv>("Stone", {}, [](DisableObjectGroundQv& s) { s.defaultActive = true; });
    Frames(1);
    EXPECT_FALSE(stone->IsActivated());
}

// The grab's verdict once the shield question is answered. `take`: the player takes the shield.
struct ShieldOffer {
    bool shown;
    bool take;
    bool dies;
    bool revivable;
};

void PrintTo(const ShieldOffer& c, std::ostream* os) {
    *os << (c.shown ? "shown" : "none") << (c.take ? "+taken" : "");
}

class TrapCharacterShieldTest : public trap_test::TrapTest,
                                public ::testing::WithParamInterface<ShieldOffer> {
public:
    void TearDown() override {
        TrapCharacterQv::CheckShowShield = nullptr;
        TrapTest::TearDown();
    }
};

TEST_P(TrapCharacterShieldTest, ShownOfferReplacesTheReviveOffer) {
    const ShieldOffer c = GetParam();
    PlayerQv* p = player;
    TrapCharacterQv::CheckShowShield = [c, p](std::function<void(bool)> finish) {
        if (c.shown && c.take) p->ToggleShield(true);
        finish(c.shown);
    };
    auto* grabber = Add<TrapCharacterQv>("Grabber");
    Frames(1);
    p->IsActivated = true;
    grabber->OnPlayerEnter(*p);
    EXPECT_FALSE(p->IsActivated) << "seized: no control during the grab";
    grabber->OnPlayerEnter(*p);  // still inside: one grab at a time
    Seconds(0.4);
    EXPECT_TRUE(p->IsAlive) << "the verdict waits timeCatch";
    Seconds(2.7);
    EXPECT_EQ(!p->IsAlive, c.dies);
    EXPECT_EQ(CountEvents("player_die"), c.dies ? 1 : 0);
    EXPECT_TRUE(p->IsActivated) << "control handed back either way";
    if (c.dies) {
        EXPECT_EQ(ReviveOffered(), c.revivable);
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, TrapCharacterShieldTest,
                         ::testing::Values(ShieldOffer{false, false, true, true},
                                           ShieldOffer{true, false, true, false},
                                           ShieldOffer{true, true, false, false}));

}  // namespace
