/*
 * Calls Pose 200 times and collects the PoseType each call leaves on the probe. With totalPoseType
 * at 3 the values must be exactly 0, 1 and 2, and Attack must fire its own trigger.
 */
#include <set>

#include "game/world/TrapCharacterAnimatorQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

using TrapCharacterAnimatorQvTest = trap_test::TrapTest;

TEST_F(TrapCharacterAnimatorQvTest, PoseDrawsEveryVariantAndNoOther) {
    engine::Animator* probe = nullptr;
    auto* character = Add<TrapCharacterAnimatorQv>("Chomper", {}, [&](TrapCharacterAnimatorQv& c) {
        probe = TriggerProbe(c.GetGameObject());
        c.totalPoseType = 3;
    });
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        character->Pose();
        EXPECT_EQ(Fired(*probe), "Pose");
        drawn.insert(probe->GetInteger("PoseType"));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    character->Attack();
    EXPECT_EQ(Fired(*probe), "Attack");
}

}  // namespace
