/*
 * Follows a collapsing floor from the first touch to its return. A touch marks the floor as
 * collapsed, an optional shake plays, and the toggler then takes the slab away. It comes back
 * after the respawn delay or when the replay event is raised. The tests read the result from the
 * slab's active state or, where the floor itself is destroyed, from a toggler that counts its
 * calls.
 */
#include "engine/tween/Tween.h"
#include "game/world/ActiveTogglerQv.h"
#include "game/world/CollapseGroundQv.h"
#include "game/world/TogglerQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

// A collapsing floor whose slab (an ActiveTogglerQv hiding it when open) is a child.
class CollapseGroundQvTest : public trap_test::TrapTest {
public:
    CollapseGroundQv* Make(bool shake, bool autoRespawn) {
        auto* ground = Add<CollapseGroundQv>("Collapse", {0, 0, 3}, [&](CollapseGroundQv& g) {
            g.shakeBeforeCollapse = shake;
            g.autoRespawn = autoRespawn;
            g.timeShake = 1;
            g.timeRespawn = 4;
            engine::GameObject& slab = Child("Slab", g);
            auto* toggler = slab.AddComponent<ActiveTogglerQv>();
            toggler->activeOnOpen = true;
            g.toggler = toggler;
        });
        // Inside the callback, slab is a local that hides the member of the same name, so the
        // member is filled here by way of the toggler.
        slab = &ground->toggler->GetGameObject();
        Frames(1);
        return ground;
    }
    bool Intact() const { return slab->ActiveSelf(); }
    engine::GameObject* slab = nullptr;
};

TEST_F(CollapseGroundQvTest, ShakesThenFallsAndASecondTouchChangesNothing) {
    auto* ground = Make(true, false);
    const glm::vec3 rest = ground->GetTransform().LocalPosition();
    ground->OnPlayerLanded(*player);
    Seconds(0.5);
    EXPECT_TRUE(Intact()) << "still shaking";
    // The flag goes up at the touch, well before the slab is gone, so it must not be read as "the
    // slab is hidden".
    EXPECT_TRUE(ground->isCollapsed);
    ground->OnPlayerEnter(*player);  // touches during the shake
    ground->OnPlayerStanding(*player);
    // This reaches 1.1 s, just past the 1 s shake. Had the touches at 0.5 s restarted it, the slab
    // would stay until 1.5 s.
    Seconds(0.6);
    EXPECT_FALSE(Intact()) << "fell when the first shake ended, not restarted by the later touches";
    EXPECT_NEAR(glm::distance(ground->GetTransform().LocalPosition(), rest), 0, 1e-3);
    ground->OnPlayerLanded(*player);  // a touch of the collapsed floor
    // Ten seconds outlast the 4 s respawn time, so a return started by mistake would show.
    Seconds(10);
    EXPECT_FALSE(Intact()) << "without auto-respawn it waits for the replay";
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_TRUE(Intact());
    EXPECT_FALSE(ground->isCollapsed);
}

TEST_F(CollapseGroundQvTest, ReplayDuringTheShakeCancelsTheCollapse) {
    auto* ground = Make(true, true);
    const glm::vec3 rest = ground->GetTransform().LocalPosition();
    ground->OnPlayerLanded(*player);
    Seconds(0.4);
    // The shake is 0.4 s into its one second. The position is compared exactly and with no frame
    // in between, so the replay has to put the floor back within this call.
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_EQ(ground->GetTransform().LocalPosition(), rest) << "back on its spot";
    Seconds(6);
    EXPECT_TRUE(Intact());
    EXPECT_FALSE(ground->isCollapsed);
}

TEST_F(CollapseGroundQvTest, AutoRespawnRestoresItAfterTheDelayInRealTime) {
    auto* ground = Make(false, true);
    ground->OnPlayerEnter(*player);
    EXPECT_FALSE(Intact()) << "no shake: falls at once";
    engine::Time::SetTimeScale(0);  // a pausing screen does not hold the floor back
    // The 4 s delay is bracketed: still gone at 3.9 s, back at 4.1 s, with the time scale at 0
    // throughout.
    Seconds(3.9);
    EXPECT_FALSE(Intact());
    Seconds(0.2);
    EXPECT_TRUE(Intact());
    engine::Time::SetTimeScale(1);
    ground->OnPlayerLanded(*player);
    EXPECT_FALSE(Intact()) << "can collapse again once restored";
}

// A toggler on an object of its own that counts what it is told, so it outlives the floor.
class CountingToggler : public TogglerQv {
public:
    // The conditional picks the counter itself, not a copy of its value, so the increment lands in
    // the chosen member.
    void SetState(bool isOpen) override { ++(isOpen ? opens : closes); }
    // Reports completion within the call, as a toggler without an animation would. The callback
    // may be empty, and calling an empty one would throw if it is a std::function.
    void Open(Finish finish) override {
        ++opens;
        if (finish) finish();
    }
    void Close(Finish finish) override {
        ++closes;
        if (finish) finish();
    }
    int opens = 0;
    int closes = 0;
};

TEST_F(CollapseGroundQvTest, DestroyedMidShakeOrMidWaitNothingCallsBack) {
    for (bool shaking : {true, false}) {
        SCOPED_TRACE(shaking ? "destroyed while shaking" : "destroyed while waiting to come back");
        auto* toggler = engine::GameObject::Create("Slab").AddComponent<CountingToggler>();
        auto* ground = Add<CollapseGroundQv>("Collapse", {}, [&](CollapseGroundQv& g) {
            g.shakeBeforeCollapse = shaking;
            g.toggler = toggler;
        });
        Frames(1);
        ground->OnPlayerLanded(*player);
        Seconds(0.3);
        // Keeps a handle of its own, because ground must not be used once the floor is destroyed,
        // while the tween still has to be asked whether it ended.
        engine::Tween pending = shaking ? ground->shakeTween : ground->respawnTween;
        ASSERT_TRUE(pending.IsActive());
        // Without a shake the collapse has already reached the toggler by now, so later calls are
        // measured against these counts and not against zero.
        const int opens = toggler->opens, closes = toggler->closes;
        engine::GameObject::Destroy(&ground->GetGameObject());
        Frames(1);
        EXPECT_FALSE(pending.IsActive()) << "the tween died with the floor";
        Seconds(6);  // past the shake and the return
        EXPECT_EQ(toggler->opens, opens) << "no collapse after destroy";
        EXPECT_EQ(toggler->closes, closes) << "no return after destroy";
        GameplayManagerQv::OnReplay.Raise();  // unsubscribed: a replay does not reach it
        EXPECT_EQ(toggler->closes, closes);
    }
}

}  // namespace
