/*
 * Loads the shipped character assets and checks that skins, animation controller, clips, hats,
 * jetpack and hand reach work together. The fixture points resources at the assets folder,
 * instantiates the holder template and runs one frame. Tests change skin, hat or vehicle through
 * the graphic and reach the animator through its current model. Warnings and errors logged along
 * the way are collected, and each test ends by requiring that there were none, so broken content
 * fails even when the checked values look right.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ik/BipedIK.h"
#include "game/GameModule.h"
#include "game/data/HatDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "game/player/graphic/HatManagerQv.h"
#include "game/player/graphic/PlayerIKQv.h"
#include "support/TestWorld.h"

namespace {

// The authored character: the holder template, every skin's model, the controller and clips,
// the hats and the jetpack, driven the way the player drives them.
class CharacterContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.runtime.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        game::RegisterGame(world.runtime);
        auto tpl = engine::Resources::Load<engine::Template>("Characters/CharacterGraphic");
        ASSERT_TRUE(tpl);
        engine::GameObject* go = engine::Resources::Instantiate(tpl);
        ASSERT_TRUE(go);
        graphic = go->GetComponent<CharacterGraphicQv>();
        ASSERT_TRUE(graphic);
        world.Step();
    }
    // Loads a shop list and keeps the entries that really are of type T. A missing list and a list
    // without such entries both give an empty vector, which is why callers assert on the size
    // before looping.
    template <class T>
    std::vector<std::shared_ptr<T>> List(const std::string& path) {
        std::vector<std::shared_ptr<T>> out;
        auto list = engine::Resources::Load<ListShopDataZ>(path);
        if (!list) return out;
        for (auto& d : list->Datas) {
            if (auto t = std::dynamic_pointer_cast<T>(d)) out.push_back(t);
        }
        return out;
    }
    // Looks the model up on each call, so after a skin change it gives the animator of the new
    // model; a pointer kept from before would still belong to the old one.
    CharacterAnimatorQv* Front() { return graphic->GetModel()->Animator(); }
    engine::Animator* Engine() { return Front()->GetAnimator(); }
    // Accepts the state as the current one or as the target of a running blend, so a check made
    // 0.1 s after a trigger passes while the crossfade is still going on.
    bool InState(const char* name, int layer = 0) {
        return Engine()->GetCurrentAnimatorStateInfo(layer).IsName(name) ||
               Engine()->GetNextAnimatorStateInfo(layer).IsName(name);
    }
    void Seconds(double s) { world.Step(static_cast<int>(s * 60 + 0.5)); }

    testing_support::TestWorld world;
    CharacterGraphicQv* graphic = nullptr;
    // Built together with the fixture, before SetUp runs, so messages logged while the holder
    // template loads are counted too.
    engine::LogCapture log;
};

// Reports each line of warning level or above as its own failure with its text, then returns how
// many there were, so the output names the broken content and not just a number.
int Problems(const engine::LogCapture& log) {
    int n = 0;
    for (auto& line : log.Lines()) {
        if (line.level >= engine::LogLevel::Warning) {
            ADD_FAILURE() << line.text;
            ++n;
        }
    }
    return n;
}

TEST_F(CharacterContentTest, EverySkinHasItsOwnRiggedModelThatReachesWithBothHands) {
    auto skins = List<SkinDataZ>("Datas/_List/Skins");
    ASSERT_FALSE(skins.empty());
    std::vector<std::string> names;
    for (auto& skin : skins) {
        SCOPED_TRACE(skin->ID);
        ASSERT_TRUE(skin->ModelTemplate);
        CharacterModelQv* m = graphic->ChangeModel(skin);
        ASSERT_NE(m, nullptr);
        // Two skins that point at the same model template would give the same object name and fail
        // here.
        for (const std::string& seen : names) EXPECT_NE(seen, m->GetGameObject().Name());
        names.push_back(m->GetGameObject().Name());
        ASSERT_TRUE(m->Animator());
        ASSERT_TRUE(m->Animator()->GetAnimator());
        auto* ik = m->GetComponent<engine::BipedIK>();
        ASSERT_TRUE(ik);
        EXPECT_TRUE(ik->HasArm(engine::IKGoal::RightHand));
        EXPECT_TRUE(ik->HasArm(engine::IKGoal::LeftHand));
        EXPECT_TRUE(m->BackPackSlot && m->HandSlot && m->DieSound);
        EXPECT_GT(m->graphics.size(), 15u);
        for (auto& g : m->graphics) EXPECT_TRUE(g);
        EXPECT_FALSE(m->GetVehicleSlots(VehicleSlot::Jetpack).empty());
        // First person hides every mesh.
        graphic->ToggleView(false);
        for (auto& g : m->graphics) EXPECT_FALSE(g->ActiveSelf());
        graphic->ToggleView(true);
        // Lets the model run for 12 frames before it is replaced, so problems that appear only
        // while it updates reach the log.
        Seconds(0.2);
    }
    EXPECT_EQ(Problems(log), 0);
}

TEST_F(CharacterContentTest, TheControllerFollowsEveryStateTriggerAndVehicle) {
    // A transition in progress holds any new trigger until it ends, so each step waits out its
    // blend (one-shots are checked before they end).
    struct Step {
        const char* what;
        std::function<void(CharacterAnimatorQv&)> act;
        const char* state;
        double wait;
    };
    // The order matters, since each step starts from the state the one before left. Steps with an
    // empty action only wait: after the jump, one second is enough for the clip to end in a fall
    // by itself. The last steps check that a change of carry type cannot pull a dead character out
    // of Dead, while an explicit change to Locomotion can.
    const Step steps[] = {
        {"fall", [](CharacterAnimatorQv& a) { a.SwitchState(AnimationState::Falling); }, "Fall", 0.4},
        {"land hard", [](CharacterAnimatorQv& a) { a.Landing(LandingType::Hard); }, "HardLand", 0.1},
        {"back to run", [](CharacterAnimatorQv&) {}, "Locomotion", 1.0},
        {"jump", [](CharacterAnimatorQv& a) { a.Jump(); }, "Jump", 0.1},
        {"jump ends in a fall", [](CharacterAnimatorQv&) {}, "Fall", 1.0},
        {"land", [](CharacterAnimatorQv& a) { a.Landing(LandingType::Normal); }, "Land", 0.1},
        {"ladder", [](CharacterAnimatorQv& a) { a.ChangeState(AnimationState::ClimbLadder); }, "Ladder", 0.4},
        {"swim", [](CharacterAnimatorQv& a) { a.ChangeState(AnimationState::LocomotionSwim); }, "Swim", 0.4},
        {"happy", [](CharacterAnimatorQv& a) { a.ChangeState(AnimationState::Happy); }, "Happy", 0.4},
        {"carried", [](CharacterAnimatorQv& a) { a.ChangeState(AnimationState::Carried); }, "Carried", 0.4},
        {"jetpack",
         [](CharacterAnimatorQv& a) {
             // With the jetpack set first, the change to Locomotion leads to Fly; the revived step
             // makes the same state change on foot and ends in Locomotion.
             a.ChangeVehicle(VehicleType::Jetpack);
             a.ChangeState(AnimationState::Locomotion);
         },
         "Fly", 0.4},
        {"on foot", [](CharacterAnimatorQv& a) { a.ChangeVehicle(VehicleType::Foot); }, "Locomotion", 0.4},
        {"climb", [](CharacterAnimatorQv& a) { a.Climb(nullptr); }, "ClimbUp", 0.4},
        {"dead", [](CharacterAnimatorQv& a) { a.ChangeState(AnimationState::Dead); }, "Dead", 0.4},
        {"still dead after a late switch",
         [](CharacterAnimatorQv& a) { a.ChangeCarryType(CarryType::Normal); }, "Dead", 0.4},
        {"revived", [](CharacterAnimatorQv& a) { a.ChangeState(AnimationState::Locomotion); }, "Locomotion",
         0.4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*Front());
        Seconds(s.wait);
        EXPECT_TRUE(InState(s.state));
    }
    // No trigger is left waiting to fire later.
    for (const char* t : {"ChangeState", "Jump", "Landing", "Climb", "Action"})
        EXPECT_FALSE(Engine()->GetBool(t)) << t;
    EXPECT_EQ(Problems(log), 0);
}

TEST_F(CharacterContentTest, EachActionAnimationStartsThenStrikesOnceWithinItsTime) {
    for (ActionType type : {ActionType::Attack, ActionType::Click, ActionType::Open, ActionType::Item}) {
        SCOPED_TRACE(static_cast<int>(type));
        std::vector<std::string> calls;
        // The callbacks hold the local vector by reference, so the wait below has to outlast the
        // whole action before the vector goes out of scope.
        Front()->Action(
            type, [&] { calls.push_back("start"); }, [&] { calls.push_back("action"); },
            [&] { calls.push_back("finish"); });
        Seconds(1.1);
        // Comparing the whole list checks the order and also that no callback ran twice or was
        // left out.
        EXPECT_EQ(calls, (std::vector<std::string>{"start", "action", "finish"}));
    }
    // Climbing reports through a callback as well, and it has to come exactly once during the 1.5
    // s.
    int steps = 0;
    Front()->Climb([&] { ++steps; });
    Seconds(1.5);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Problems(log), 0);
}

TEST_F(CharacterContentTest, HatsSitOnTheirSlotAndFollowTheSkin) {
    auto hats = List<HatDataZ>("Datas/_List/Hats");
    ASSERT_FALSE(hats.empty());
    auto skins = List<SkinDataZ>("Datas/_List/Skins");
    ASSERT_GE(skins.size(), 2u);
    // Remembers the hat object of the previous round, to check that putting on the next hat gave
    // it back to the pool.
    KeloExtension::RecyclableObject* last = nullptr;
    for (auto& hat : hats) {
        SCOPED_TRACE(hat->ID);
        graphic->ChangeHat(hat);
        auto* hm = graphic->GetModel()->GetComponent<HatManagerQv>();
        ASSERT_TRUE(hm);
        if (last) {
            EXPECT_TRUE(last->IsInPool());
        }
        last = hm->CurrentHat();
        // A hat without a model template is a valid entry meaning no hat. It leaves last null, so
        // the next round skips the pool check.
        if (!hat->ModelTemplate) {
            EXPECT_EQ(last, nullptr);  // the bare head
            continue;
        }
        ASSERT_NE(last, nullptr);
        // The hat's data names the slot; at() throws when the model lacks that slot, which also
        // fails the test.
        EXPECT_EQ(last->GetTransform().Parent(), hm->slots.at(hat->Slot).Get());
    }
    // A new skin wears the hat too, and the old model gave its hat back.
    graphic->ChangeHat(hats.back());
    // The old model can still be read after the change because it goes back to a pool and is not
    // destroyed. The hat chosen above must have a model, or the later check for a non-null hat
    // would fail.
    CharacterModelQv* old = graphic->GetModel();
    graphic->ChangeModel(skins[1]);
    EXPECT_EQ(old->GetComponent<HatManagerQv>()->CurrentHat(), nullptr);
    auto* hm = graphic->GetModel()->GetComponent<HatManagerQv>();
    ASSERT_NE(hm->CurrentHat(), nullptr);
    EXPECT_EQ(hm->CurrentHat()->GetTransform().Parent(), hm->slots.at(hats.back()->Slot).Get());

    auto jetpack = engine::Resources::Load<VehicleDataZ>("Characters/Vehicles/JetpackVehicle");
    ASSERT_TRUE(jetpack);
    graphic->SetVehicle(jetpack);
    // One vehicle model is placed per jetpack slot, so the two counts must match whatever number
    // of slots the skin has.
    EXPECT_EQ(graphic->GetModel()->vehicleModels.size(), graphic->GetModel()->jetpackSlots.size());
    EXPECT_EQ(Engine()->GetInteger("VehicleType"), 1);
    EXPECT_EQ(Problems(log), 0);
}

TEST_F(CharacterContentTest, HandReachEasesOntoTheTargetAndBackToTheAnimation) {
    CharacterModelQv* m = graphic->GetModel();
    auto* ik = m->GetComponent<PlayerIKQv>();
    ASSERT_TRUE(ik);
    engine::Transform* shoulder = engine::FindBone(m->GetTransform(), "RightUpperArm");
    engine::Transform* hand = engine::FindBone(m->GetTransform(), "RightHand");
    ASSERT_TRUE(shoulder && hand);
    // A point 0.35 in front of the shoulder and 0.05 above it, close enough for the arm to reach.
    // It stays fixed in the world while the animation goes on.
    const glm::vec3 target = shoulder->Position() + glm::vec3(0, 0.05f, 0.35f);
    const float before = glm::distance(hand->Position(), target);

    // The target is given before the weight is switched on, so the hand eases toward this point
    // from the first frame.
    ik->SetIK(IKType::RightHand, target, glm::quat(1, 0, 0, 0));
    ik->ToggleHandWeight(true);
    Seconds(0.1);
    // Taken after 6 frames, when the hand should be on its way: nearer than at the start, yet
    // still more than 0.03 off.
    const float easing = glm::distance(hand->Position(), target);
    Seconds(1.5);
    EXPECT_LT(glm::distance(hand->Position(), target), 0.03f);
    EXPECT_LT(easing, before);
    EXPECT_GT(easing, 0.03f);  // not a snap

    ik->ToggleHandWeight(false);
    Seconds(1.5);
    // The animation keeps moving the hand, so it need not return to the exact starting distance;
    // 80 percent is enough, for instance 0.4 when it began at 0.5.
    EXPECT_GT(glm::distance(hand->Position(), target), before * 0.8f);
    EXPECT_EQ(Problems(log), 0);
}

}  // namespace
