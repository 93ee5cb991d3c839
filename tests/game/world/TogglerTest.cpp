/*
 * Checks parts of a level that switch between an open and a closed state, through three calls:
 * Open and Close, which take a callback to run when the switch is done, and SetState, which jumps
 * to a state without one. Moves that take time are tested on a sliding, turning bridge by letting
 * game time pass and reading where the slab stands. Members that switch at once share one
 * parameterised test, in which each case supplies its own way to build the member and to describe
 * what it shows. A group then combines both sorts and has to wait for the slowest, and a screen
 * button is tested for letting go of an object that is destroyed.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/world/ActiveTogglerQv.h"
#include "game/world/AnimToggerQv.h"
#include "game/world/GroupTogglerQv.h"
#include "game/world/ToggleObjectQv.h"
#include "game/world/TogglerAnimQv.h"
#include "game/world/TogglerGroupQv.h"
#include "game/world/TransformTogglerQv.h"
#include "game/world/TrapTestSupport.h"
#include "game/world/anim/SpinningAnim.h"

namespace {

using trap_test::TrapTest;

// A bridge slab that slides 4 m out along +x and turns 90° about y when open; 1 s a move.
class TogglerTest : public TrapTest {
public:
    // The slab is an object of its own, which the toggler moves through `main`. `configure` runs
    // after the defaults are written, so a test can override any of them, such as the distance or
    // the meaning of timeOpen.
    TransformTogglerQv* Bridge(std::function<void(TransformTogglerQv&)> configure = {}) {
        engine::GameObject& slab = engine::GameObject::Create("Slab");
        return Add<TransformTogglerQv>("Bridge", {}, [&](TransformTogglerQv& t) {
            t.main = engine::Ref<engine::Transform>(&slab.GetTransform());
            t.timeOpen = 1;
            t.openConfig.Position = {4, 0, 0};
            t.openConfig.Angle = {0, 90, 0};
            t.openConfig.Scale = {1, 1, 2};
            if (configure) configure(t);
        });
    }
    static float X(TransformTogglerQv& t) { return t.main->LocalPosition().x; }
    static float Yaw(TransformTogglerQv& t) { return t.main->LocalEulerAngles().y; }
};

// One bridge is opened, turned back halfway and opened again. The first Open's callback must stay
// silent, so `opened` is still 0 shortly before the last move ends.
TEST_F(TogglerTest, ASwitchDuringAMoveStartsFromWhereThePartStandsAndOnlyTheLastOpenReports) {
    TransformTogglerQv* bridge = Bridge();
    int opened = 0;
    bridge->Open([&] { ++opened; });
    Seconds(0.5);
    float halfway = X(*bridge);
    EXPECT_NEAR(halfway, 2, 0.1f);

    // Half of 4 m is done, so the slab stands near 2. A new move starts there and again takes the
    // full second: after 0.5 s it is near 1, whereas a return at the old pace would already be at
    // 0.
    bridge->Close(nullptr);  // back from halfway: no jump, and the killed open never reports
    Frames(1);
    EXPECT_NEAR(X(*bridge), halfway, 0.1f);
    Seconds(0.5);
    EXPECT_NEAR(X(*bridge), 1, 0.1f);

    // This move covers the 3 m from 1 to 4 in one second. The checks at 0.9 s and 1.1 s enclose
    // its end, so a report that is early, late or doubled fails.
    bridge->Open([&] { ++opened; });  // and out again from there, a whole timeOpen long
    Seconds(0.9);
    EXPECT_EQ(opened, 0);
    Seconds(0.2);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(X(*bridge), 4, 1e-3f);
    EXPECT_NEAR(Yaw(*bridge), 90, 0.1f);
    EXPECT_NEAR(bridge->main->LocalScale().z, 2, 1e-3f);
}

// SetState is checked with no frame in between, so the part has to jump within the call itself.
TEST_F(TogglerTest, SetStateStopsAMoveAtOnceAndNothingReportsEver) {
    TransformTogglerQv* bridge = Bridge();
    int opened = 0;
    bridge->Open([&] { ++opened; });
    Seconds(0.3);
    bridge->SetState(false);
    EXPECT_NEAR(X(*bridge), 0, 1e-4f);
    EXPECT_NEAR(Yaw(*bridge), 0, 1e-3f);
    // Longer than the second the stopped Open would have needed, so a surviving tween or callback
    // would show by now.
    Seconds(1.5);
    EXPECT_EQ(opened, 0);
    EXPECT_NEAR(X(*bridge), 0, 1e-4f) << "no tween left running";

    bridge->SetState(true);
    EXPECT_NEAR(X(*bridge), 4, 1e-4f);
    EXPECT_NEAR(bridge->main->LocalScale().z, 2, 1e-4f);
    // The slab is already at its open place; opening again has to leave it there.
    bridge->Open(nullptr);  // no callback at all is fine
    Seconds(1.2);
    EXPECT_NEAR(X(*bridge), 4, 1e-4f);
}

// With setSpeedBase the same field is read in two ways: as metres per second for the position and
// as seconds for the turn.
TEST_F(TogglerTest, ASpeedBasedMoveTakesDistanceOverSpeedWhileTheTurnKeepsTimeOpen) {
    TransformTogglerQv* bridge = Bridge([](TransformTogglerQv& t) {
        t.setSpeedBase = true;
        t.timeOpen = 2;                     // 4 m at 2 m/s: 2 s; the turn takes 2 s too, the scale as well
        t.openConfig.Position = {8, 0, 0};  // 8 m: 4 s
    });
    bool opened = false;
    bridge->Open([&] { opened = true; });
    // At 2.05 s the turn is finished, but the slide has covered only about 2 * 2.05 = 4.1 of its 8
    // m. The report waits for the longest part, so it comes only after 4 s.
    Seconds(2.05);
    EXPECT_NEAR(Yaw(*bridge), 90, 0.5f);
    EXPECT_NEAR(X(*bridge), 4, 0.15f);
    EXPECT_FALSE(opened);
    Seconds(2.05);
    EXPECT_TRUE(opened);
    EXPECT_NEAR(X(*bridge), 8, 1e-3f);
}

TEST_F(TogglerTest, AZeroSpeedIsAnAuthoringErrorAndThePartStaysWhileTheSwitchStillReports) {
    // Has to exist before Bridge is called, because the error is logged while the toggler is being
    // set up.
    engine::LogCapture log;
    TransformTogglerQv* bridge = Bridge([](TransformTogglerQv& t) {
        t.setSpeedBase = true;
        t.timeOpen = 0;
    });
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("TransformTogglerQv on 'Bridge': timeOpen"), std::string::npos)
        << log.Lines()[0].text;
    bool opened = false;
    // Checked without a frame in between: the report comes inside the call. Callers waiting for it
    // are not left hanging, even though the part does not move.
    bridge->Open([&] { opened = true; });
    EXPECT_TRUE(opened);
    Seconds(0.5);
    EXPECT_NEAR(X(*bridge), 0, 1e-6f);
    EXPECT_NEAR(Yaw(*bridge), 0, 1e-6f);
}

// The members whose switch is instant: what shows for each state, and the report at once.
struct InstantCase {
    // Also becomes the last part of the test's name, so it may hold only letters and digits or
    // underscores and must be unique.
    const char* name;
    // Builds the member; the probe describes what the member shows now.
    std::function<TogglerQv*(TogglerTest&, std::function<std::string()>& probe)> build;
    // The exact text the probe returns in each state.
    std::string open, closed;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; it has to
// stay in the same namespace as InstantCase.
void PrintTo(const InstantCase& c, std::ostream* os) {
    *os << c.name;
}

class InstantTogglerTest : public TogglerTest, public ::testing::WithParamInterface<InstantCase> {};

// No frame passes between a call and its probe, so a member that switched a frame late would fail.
// The report count stays at 2 because only Open and Close are given a callback.
TEST_P(InstantTogglerTest, ShowsEachStateAndReportsAtOnce) {
    const InstantCase& c = GetParam();
    std::function<std::string()> probe;
    TogglerQv* toggler = c.build(*this, probe);
    // Lets the scene start first; the animator case depends on it, since its closed state is
    // picked up then.
    Frames(1);
    int reports = 0;
    toggler->Open([&] { ++reports; });
    EXPECT_EQ(probe(), c.open);
    toggler->Close([&] { ++reports; });
    EXPECT_EQ(probe(), c.closed);
    EXPECT_EQ(reports, 2);
    toggler->SetState(true);
    EXPECT_EQ(probe(), c.open);
    toggler->SetState(false);
    EXPECT_EQ(probe(), c.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Members, InstantTogglerTest,
    ::testing::Values(
        InstantCase{"ActiveShownWhenOpen",
                    [](TogglerTest& t, std::function<std::string()>& probe) {
                        // The toggler sits on the very object it hides, so after Close it has to
                        // answer SetState(true) while its own object is inactive.
                        auto* a = t.Add<ActiveTogglerQv>("Wall");
                        engine::GameObject* go = &a->GetGameObject();
                        probe = [go] { return go->ActiveSelf() ? "shown" : "hidden"; };
                        return a;
                    },
                    "shown", "hidden"},
        InstantCase{"ActiveHiddenWhenOpen",
                    [](TogglerTest& t, std::function<std::string()>& probe) {
                        // With activeOnOpen set to true the object is hidden when open and shown
                        // when closed, the reverse of the case above, which leaves the field at
                        // its default.
                        auto* a = t.Add<ActiveTogglerQv>("Wall", {},
                                                         [](ActiveTogglerQv& a) { a.activeOnOpen = true; });
                        engine::GameObject* go = &a->GetGameObject();
                        probe = [go] { return go->ActiveSelf() ? "shown" : "hidden"; };
                        return a;
                    },
                    "hidden", "shown"},
        InstantCase{"GroupSwapsItsTwoSets",
                    [](TogglerTest& t, std::function<std::string()>& probe) {
                        engine::GameObject* on = &engine::GameObject::Create("Lit");
                        engine::GameObject* off = &engine::GameObject::Create("Dark");
                        auto* g = t.Add<GroupTogglerQv>("Lamp", {}, [&](GroupTogglerQv& g) {
                            g.onGroup = engine::Ref<engine::GameObject>(on);
                            g.offGroup = engine::Ref<engine::GameObject>(off);
                        });
                        // Both names are joined, so two visible sets read "litdark" and none reads
                        // as empty text; neither matches an expected value.
                        probe = [on, off] {
                            return std::string(on->ActiveSelf() ? "lit" : "") +
                                   (off->ActiveSelf() ? "dark" : "");
                        };
                        return g;
                    },
                    "lit", "dark"},
        InstantCase{"AnimSwitchesToItsStateAndBackToTheStartOne",
                    [](TogglerTest& t, std::function<std::string()>& probe) {
                        auto* body = t.Add<CharacterAnimatorQv>("Guard");
                        // Set before the first frame, so this is the state Close has to return to,
                        // not the Dead written to defaultState below.
                        body->CurrentState = AnimationState::Carried;  // as the scene starts
                        auto* a = t.Add<AnimToggerQv>("Cheer", {}, [body](AnimToggerQv& a) {
                            a.animator = engine::Ref<CharacterAnimatorQv>(body);
                            a.state = AnimationState::Happy;
                            a.defaultState = AnimationState::Dead;  // overwritten when the scene starts
                        });
                        // The state is compared by its number: 4 is Happy and 5 is Carried, so
                        // reordering the enum changes the expected texts.
                        probe = [body] { return std::to_string(static_cast<int>(body->CurrentState)); };
                        return a;
                    },
                    "4", "5"},
        InstantCase{"SpinPlaysWhenOpenAndRestsWhenClosed",
                    [](TogglerTest& t, std::function<std::string()>& probe) {
                        // autoPlay is off so that the fan turns only when the switch tells it to.
                        auto* fan = t.Add<KeloExtension::Animation::SpinningAnim>(
                            "Fan", {}, [](KeloExtension::Animation::SpinningAnim& s) { s.autoPlay = false; });
                        auto* a = t.Add<TogglerAnimQv>("Switch", {}, [fan](TogglerAnimQv& a) {
                            a.spinningAnim = engine::Ref<KeloExtension::Animation::SpinningAnim>(fan);
                        });
                        probe = [fan] { return fan->IsPlaying() ? "spinning" : "resting"; };
                        return a;
                    },
                    "spinning", "resting"}),
    [](const ::testing::TestParamInfo<InstantCase>& info) { return std::string(info.param.name); });

// The wall and the fan finish at once and the bridge after 1 s, so the group's report has to fall
// between the checks at 0.5 s and 1.1 s. The further second shows that it is not repeated.
TEST_F(TogglerTest, AGroupReportsOnceItsLastMemberHasAndAnEmptyGroupAtOnce) {
    TransformTogglerQv* slow = Bridge();
    auto* wall = Add<ActiveTogglerQv>("Wall");
    auto* fan = Add<KeloExtension::Animation::SpinningAnim>("Fan");
    auto* spin = Add<TogglerAnimQv>("Spin", {}, [fan](TogglerAnimQv& a) {
        a.spinningAnim = engine::Ref<KeloExtension::Animation::SpinningAnim>(fan);
    });
    auto* group = Add<TogglerGroupQv>("Group", {}, [&](TogglerGroupQv& g) {
        g.toggles = {engine::Ref<TogglerQv>(slow), engine::Ref<TogglerQv>(wall),
                     engine::Ref<TogglerQv>(spin)};
    });
    int done = 0;
    group->Open([&] { ++done; });
    Seconds(0.5);
    EXPECT_EQ(done, 0) << "the bridge is still moving";
    Seconds(0.6);
    EXPECT_EQ(done, 1);
    Seconds(1);
    EXPECT_EQ(done, 1);

    // Goes through to the members without waiting: the bridge is back at 0 and the other two are
    // off before a frame has run.
    group->SetState(false);
    EXPECT_NEAR(X(*slow), 0, 1e-4f);
    EXPECT_FALSE(wall->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fan->IsPlaying());

    // With no members there is no last one to trigger the report, so Open has to give it itself.
    auto* empty = Add<TogglerGroupQv>("Empty");
    bool emptyDone = false;
    empty->Open([&] { emptyDone = true; });
    EXPECT_TRUE(emptyDone);
}

// Button and toggler sit on different objects with different lifetimes, so the toggler has to drop
// its subscription when it is destroyed.
TEST_F(TogglerTest, AScreenButtonFlipsTheObjectUntilTheObjectIsGone) {
    engine::GameObject& screen = engine::GameObject::Create("Screen");
    auto* button = screen.AddComponent<engine::Button>();
    engine::GameObject& door = engine::GameObject::Create("Door");
    auto* toggle = Add<ToggleObjectQv>("Toggle", {}, [&](ToggleObjectQv& t) {
        t.activeButton = engine::Ref<engine::Button>(button);
        t.objectAffected = engine::Ref<engine::GameObject>(&door);
    });
    Frames(1);
    // Raising the event stands in for a click. The door starts active, so the first click hides it
    // and the second shows it.
    button->OnClick().Raise();
    EXPECT_FALSE(door.ActiveSelf());
    button->OnClick().Raise();
    EXPECT_TRUE(door.ActiveSelf());

    engine::GameObject::Destroy(&toggle->GetGameObject());  // the world goes, the screen stays
    // The frame lets the destruction take effect before the listeners are counted.
    Frames(1);
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
    // The door itself still exists, so a listener left behind would hide it here.
    button->OnClick().Raise();
    EXPECT_TRUE(door.ActiveSelf());
}

}  // namespace
