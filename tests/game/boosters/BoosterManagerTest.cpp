// The booster manager: timed boosts on game time, and its offers through the shipped gift pop-up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/CheckPointQv.h"
#include "game/boosters/BoosterManagerQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/data/GameDataTestSupport.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/ui/screens/ScreenTestSupport.h"
#include "game/ui/shop/GiftGUIQv.h"

namespace {

using game_test::MakeRecord;

template <class T>
std::shared_ptr<T> Booster(const std::string& id, int seconds) {
    auto b = MakeRecord<T>(id);
    b->TimeUse = seconds;
    return b;
}

// The session's managers, a player whose own frame is off (the manager reads and sets its flags)
// and a booster manager with boosters of its own.
class BoosterTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        player = Add<PlayerQv>("Player");
        player->SetEnabled(false);
        player->IsActivated = true;
        gameplay->player = player;
        speed = Booster<SpeedBoosterZ>("speed", 10);
        shield = Booster<ShieldBoosterZ>("shield", 5);
        jetpack = MakeRecord<VehicleDataZ>("jetpack");
        jetpack->TimeUse = 20;
        fly = Booster<VehicleBoosterZ>("fly", 20);
        fly->Vehicle = jetpack;
        manager = Add<BoosterManagerQv>("Boosters", nullptr, [&](BoosterManagerQv& m) {
            m.speedBooster = speed;
            m.shieldBooster = shield;
            m.flyBooster = fly;
            m.flyVehicles = {jetpack};
            m.timeToShowSpeed = {20, 40};
            m.numDieToShowShield = {1, 3};
        });
        states = BoosterManagerQv::OnUpdateBoosterState.Subscribe(
            [this](BoosterZ* b, bool on) { log.push_back(b->ID + (on ? " on" : " off")); });
        Frames(2);
        room = MakeRecord<RoomDataZ>("room_test");
        room->ShowSpeedBooster = true;
        CheckPointQv::OnReachRoom.Raise(room);
    }
    // Game seconds pass (frames of 1/60 s), or fewer when a pausing pop-up stops the clock.
    void GameSeconds(double seconds) {
        double end = engine::Time::GameTimeD() + seconds;
        while (engine::Time::GameTimeD() < end - 1e-9 && engine::Time::TimeScale() > 0) Frames(1);
    }
    void Move(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Frames(1);
            PlayerQv::OnMove.Raise();
        }
    }
    GiftGUIQv* OpenGift() { return IsOpen<GiftGUIQv>() ? Screen<GiftGUIQv>() : nullptr; }
    // Answers the open offer: GET (with a completed ad) or close.
    void Answer(bool take) {
        GiftGUIQv* gift = OpenGift();
        ASSERT_NE(gift, nullptr);
        Press(take ? gift->getButton.Get() : gift->closeButton.Get());
        Settle();
    }

    PlayerQv* player = nullptr;
    BoosterManagerQv* manager = nullptr;
    std::shared_ptr<SpeedBoosterZ> speed;
    std::shared_ptr<ShieldBoosterZ> shield;
    std::shared_ptr<VehicleBoosterZ> fly;
    std::shared_ptr<VehicleDataZ> jetpack;
    std::shared_ptr<RoomDataZ> room;
    std::vector<std::string> log;
    engine::Subscription states;
};

TEST_F(BoosterTest, BoostsRunOnOneTimerPerBoosterOnGameTime) {
    struct Case {
        const char* name;
        double secondUseAt;  // < 0: one use only
        double pauseFor;     // a pausing screen this long, 5 s after the first use
        double endsAt;       // game seconds after the first use
    };
    const Case cases[] = {{"one use", -1, 0, 10},
                          {"a second use in force restarts the time", 6, 0, 16},
                          {"a pause holds the time", -1, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameAnalytics::ClearRecorded();
        const double start = engine::Time::GameTimeD();
        manager->UseBooster(speed, "button");
        EXPECT_TRUE(player->IsSpeedUp);
        EXPECT_TRUE(manager->IsBoosting(*speed));
        if (c.pauseFor > 0) {
            GameSeconds(5);
            KeloExtension::KeloEManager::Ins()->Pause();
            Seconds(c.pauseFor);
            KeloExtension::KeloEManager::Ins()->UnPause();
        }
        if (c.secondUseAt > 0) {
            GameSeconds(c.secondUseAt - (engine::Time::GameTimeD() - start));
            manager->UseBooster(speed, "popup");
        }
        GameSeconds(c.endsAt - (engine::Time::GameTimeD() - start) - 0.1);
        EXPECT_TRUE(player->IsSpeedUp) << "ended early";
        GameSeconds(0.2);
        EXPECT_FALSE(player->IsSpeedUp);
        EXPECT_FALSE(manager->IsBoosting(*speed));
        std::vector<std::string> expected{"speed on"};
        if (c.secondUseAt > 0) expected.push_back("speed on");
        expected.push_back("speed off");  // one end, whatever the uses
        EXPECT_EQ(log, expected);
        EXPECT_EQ(Count("use_booster"), c.secondUseAt > 0 ? 2 : 1);
    }
}

TEST_F(BoosterTest, UseBoosterLogsItsParametersInOrder) {
    GameAnalytics::ClearRecorded();
    manager->UseBooster(shield, "map");
    ASSERT_EQ(GameAnalytics::Recorded().size(), 1u);
    const AnalyticsEvent& e = GameAnalytics::Recorded().back();
    EXPECT_EQ(e.name, "use_booster");
    std::vector<std::string> names;
    for (const auto& p : e.params) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "placement", "room", "view"}));
    EXPECT_TRUE(player->IsInvincible);
}

TEST_F(BoosterTest, ReviveGrantsTheGameplayShield) {
    gameplay->shieldBooster = shield;
    GameAnalytics::ClearRecorded();
    gameplay->Revive();
    EXPECT_TRUE(player->IsInvincible);
    ASSERT_GE(Count("use_booster"), 1);
    EXPECT_EQ(GameAnalytics::Recorded().front().params[1].TextValue(), "Revive");
}

TEST_F(BoosterTest, ABoosterWithoutTimeIsRefusedWithAWarning) {
    auto broken = Booster<SpeedBoosterZ>("broken", 0);
    engine::LogCapture capture;
    manager->UseBooster(broken, "button");
    EXPECT_TRUE(capture.Contains("has no TimeUse"));
    EXPECT_FALSE(player->IsSpeedUp);
    EXPECT_TRUE(log.empty());
}

TEST_F(BoosterTest, SpeedOfferWaitsLongerAfterEachDeath) {
    struct Case {
        int deaths;
        float wait;
    };
    const std::vector<float> times{20, 40};
    for (const Case& c : {Case{0, 20}, Case{1, 40}, Case{3, 40}})
        EXPECT_FLOAT_EQ(BoosterManagerQv::SpeedOfferTime(times, c.deaths), c.wait) << c.deaths;
    EXPECT_FLOAT_EQ(BoosterManagerQv::SpeedOfferTime({}, 2), 0);

    Move(19.5);
    EXPECT_FALSE(OpenGift());
    Move(1);
    ASSERT_TRUE(OpenGift());
    EXPECT_EQ(OpenGift()->ID(), "speed");
    Answer(true);
    EXPECT_TRUE(player->IsSpeedUp);

    // One death (10 s of moving taken back) and the next room: now 40 s.
    CheckPointQv::OnReachRoom.Raise(room);
    PlayerQv::OnDead.Raise();
    Move(39);
    EXPECT_FALSE(OpenGift());
    GameSeconds(11);  // the first boost ends; it held the offer back while in force
    Move(1.5);
    EXPECT_TRUE(OpenGift());
    Answer(false);
}

TEST_F(BoosterTest, ShieldIsOfferedAtTheListedDeathsOnceEach) {
    struct Step {
        bool dieFirst;
        bool offered;
    };
    // Deaths in the room before the killing blow: 0, 1, 1 (same death), 2, 3.
    const Step steps[] = {{false, false}, {true, true}, {false, false}, {true, false}, {true, true}};
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        if (s.dieFirst) PlayerQv::OnDead.Raise();
        int answers = 0;
        bool shown = false;
        manager->CheckShowShield([&](bool v) {
            ++answers;
            shown = v;
        });
        if (s.offered) {
            EXPECT_EQ(answers, 0) << "answered before the pop-up closed";
            Answer(false);
        }
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(shown, s.offered);
    }
}

TEST_F(BoosterTest, OffersRespectAnOfferAlreadyOpen) {
    PlayerQv::OnDead.Raise();  // the shield's death count
    manager->ShowGetBooster(speed, nullptr);
    ASSERT_TRUE(OpenGift());
    // The shield question meanwhile: refused at once, and the open offer keeps its own ending.
    bool shown = true;
    int answers = 0;
    manager->CheckShowShield([&](bool v) {
        ++answers;
        shown = v;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(OpenGift()->ID(), "speed");
    Answer(true);
    EXPECT_TRUE(player->IsSpeedUp);
    EXPECT_FALSE(player->IsInvincible);
    EXPECT_FALSE(manager->isShowingAds);
    // Clear again: the shield comes.
    manager->CheckShowShield([&](bool v) { shown = v; });
    Answer(true);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(player->IsInvincible);
}

TEST_F(BoosterTest, FallingOffersTheJetpackLessOftenWhileDeclined) {
    EXPECT_FLOAT_EQ(BoosterManagerQv::FallHelpDelay(30, 30, 0), 30);
    EXPECT_FLOAT_EQ(BoosterManagerQv::FallHelpDelay(30, 30, 2), 90);
    player->charVelocity.y = -20;
    // The first fall: at once.
    Frames(1);
    ASSERT_TRUE(OpenGift());
    EXPECT_EQ(OpenGift()->ID(), "jetpack");
    Answer(false);
    // Declined: the next after 60 s, then 90.
    for (double wait : {60.0, 90.0}) {
        SCOPED_TRACE(wait);
        GameSeconds(wait - 1);
        EXPECT_FALSE(OpenGift());
        GameSeconds(1.1);
        ASSERT_TRUE(OpenGift());
        Answer(false);
    }
    // Taken: the jetpack flies (with the flight booster) and the wait is back to 30.
    GameSeconds(120.1);
    ASSERT_TRUE(OpenGift());
    Answer(true);
    EXPECT_TRUE(manager->IsBoosting(*fly));
    GameSeconds(29);
    EXPECT_FALSE(OpenGift());
    GameSeconds(1.1);
    EXPECT_TRUE(OpenGift());
    Answer(false);
}

TEST_F(BoosterTest, BlockingZonesStopFallOffersButNotTrapGround) {
    player->charVelocity.y = -20;
    manager->SetBlockCount(1);
    Frames(5);
    EXPECT_FALSE(OpenGift());
    PlayerQv::OnHitTrapGround.Raise();
    EXPECT_TRUE(OpenGift());
    Answer(false);
    // A dead player falling gets no offer; a loaded world clears the zones.
    manager->SetBlockCount(0);
    player->IsAlive = false;
    GameSeconds(61);
    EXPECT_FALSE(OpenGift());
}

TEST_F(BoosterTest, NoFlyingVehiclesMeansNoOfferAndAWarning) {
    engine::LogCapture capture;
    auto* bare = Add<BoosterManagerQv>("Bare");
    EXPECT_TRUE(capture.Contains("flyVehicles is empty"));
    Frames(1);
    bare->FallHelp();
    Frames(2);
    EXPECT_FALSE(OpenGift());
}

TEST_F(BoosterTest, SkinOfferOwnsTheSkinOnlyWhenTheAdIsWatched) {
    auto skin = DataManagerQv::Ins()->ShopSkins->GetData("skin_zombie");
    ads->IsCheating = false;
    manager->ShowGetSkin(skin);
    Answer(true);  // the ad fails: still open
    EXPECT_FALSE(skin->IsOwned());
    EXPECT_TRUE(OpenGift());
    ads->IsCheating = true;
    Answer(true);
    EXPECT_TRUE(skin->IsOwned());
    EXPECT_FALSE(OpenGift());
}

}  // namespace
