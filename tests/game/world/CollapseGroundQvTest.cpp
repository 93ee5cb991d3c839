#include "engine/tween/Tween.h"
#include "game/world/ActiveTogglerQv.h"
#include "game/world/CollapseGroundQv.h"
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
    EXPECT_TRUE(ground->isCollapsed);
    ground->OnPlayerEnter(*player);  // touches during the shake
    ground->OnPlayerStanding(*player);
    Seconds(0.6);
    EXPECT_FALSE(Intact()) << "fell when the first shake ended, not restarted by the later touches";
    EXPECT_NEAR(glm::distance(ground->GetTransform().LocalPosition(), rest), 0, 1e-3);
    ground->OnPlayerLanded(*player);  // a touch of the collapsed floor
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
    Seconds(3.9);
    EXPECT_FALSE(Intact());
    Seconds(0.2);
    EXPECT_TRUE(Intact());
    engine::Time::SetTimeScale(1);
    ground->OnPlayerLanded(*player);
    EXPECT_FALSE(Intact()) << "can collapse again once restored";
}

TEST_F(CollapseGroundQvTest, DestroyedMidShakeNothingCallsBack) {
    auto* ground = Make(true, true);
    ground->OnPlayerLanded(*player);
    Seconds(0.3);
    engine::Tween shake = ground->shakeTween;
    ASSERT_TRUE(shake.IsActive());
    engine::GameObject::Destroy(&ground->GetGameObject());
    Frames(1);
    EXPECT_FALSE(shake.IsActive()) << "the shake died with the floor";
    Seconds(6);  // a callback into the freed floor would fault here (sanitizer build)
}

}  // namespace
