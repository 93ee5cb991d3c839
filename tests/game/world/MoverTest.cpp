#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/BirdMoveQv.h"
#include "game/world/LiftQv.h"
#include "game/world/MoveObjectQv.h"
#include "game/world/MovingCTransformQv.h"
#include "game/world/ShipQv.h"
#include "game/world/SpiralSortQv.h"
#include "game/world/TransportReseterQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

using trap_test::TrapTest;

// The helpers are public because the build lambdas of UnusableCase call them on the fixture from
// outside the class.
class MoverTest : public TrapTest {
public:
    std::vector<engine::Ref<engine::Transform>> Points(const std::vector<glm::vec3>& at) {
        std::vector<engine::Ref<engine::Transform>> points;
        for (const glm::vec3& p : at) {
            // Points are created without a parent, so they stay in place while the mover that
            // refers to them travels.
            engine::Transform& t = engine::GameObject::Create("Point").GetTransform();
            t.SetPosition(p);
            points.emplace_back(&t);
        }
        return points;
    }
    // Frames until the mover, which starts with the scene, has paused at the end of a pass.
    void ToPassEnd(MoveObjectQv& mover) {
        // Needed before the loop: the tween is not playing until the scene has started the mover,
        // and the loop would end at once. The loop has no time limit, so the mover must have a
        // path it can finish.
        Frames(1);
        while (mover.tween.IsPlaying()) Frames(1);
    }
    MoveObjectQv* Mover(const std::vector<glm::vec3>& at, std::function<void(MoveObjectQv&)> configure = {}) {
        return Add<MoveObjectQv>("Mover", {}, [&](MoveObjectQv& m) {
            m.points = Points(at);
            m.timeMove = 1;
            // Runs after the defaults, so a case can override the points or the one-second pass.
            // The check matters because calling an empty std::function throws.
            if (configure) configure(m);
        });
    }
    // A box tagged "Player" walking into `volume`'s trigger, as the player's capsule does (it
    // comes from elsewhere: trigger pairs of things that never moved are not tested).
    void Touch(engine::Component& volume) {
        engine::GameObject& body = engine::GameObject::Create("Body");
        body.SetTag(TagNamesQv::Player);
        // Fifty metres up is well clear of the 2 m trigger boxes, so the body begins outside and
        // its later move is a real entry.
        body.GetTransform().SetPosition(volume.GetTransform().Position() + glm::vec3(0, 50, 0));
        body.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
        Frames(1);
        body.GetTransform().SetPosition(volume.GetTransform().Position());
        Frames(2);
        // The body is removed and a frame run before returning, so a later Touch makes a new entry
        // and does not meet a body left inside.
        engine::GameObject::Destroy(&body);
        Frames(1);
    }
    // Returns the collider so that a test can watch whether the component switches it off.
    static engine::BoxCollider* Trigger(engine::Component& c) {
        auto* box = c.GetGameObject().AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(2));
        box->SetTrigger(true);
        return box;
    }
};

struct WaypointCase {
    const char* name;
    engine::LoopType loop;
    bool closedPath, reversePath;
    std::vector<float> expected;  // x where each waypoint is reached, in order
};

void PrintTo(const WaypointCase& c, std::ostream* os) {
    *os << c.name;
}

class MoverWaypointTest : public MoverTest, public ::testing::WithParamInterface<WaypointCase> {};

// Waypoints at x = 0, 2 and 6; each waypoint the mover reaches writes its debug line, and the
// place it stands on then tells which point it was.
TEST_P(MoverWaypointTest, ReachesTheWaypointsInTheOrderOfItsLoop) {
    const WaypointCase& c = GetParam();
    MoveObjectQv* mover = Mover({{0, 0, 0}, {2, 0, 0}, {6, 0, 0}}, [&](MoveObjectQv& m) {
        m.loopType = c.loop;
        m.closedPath = c.closedPath;
        m.reversePath = c.reversePath;
        // Required by this test: the listener below recognises a reached waypoint by the debug
        // line alone.
        m.useDebug = true;
    });
    std::vector<float> reached;
    int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) {
        if (text.rfind("Index: ", 0) == 0) reached.push_back(mover->GetTransform().Position().x);
    });
    while (reached.size() < c.expected.size() && engine::Time::GameTime() < 20) Frames(1);
    // The listener refers to locals of this test, so it must be gone before they are. The 20 s
    // limit on the loop above ensures this point is reached even when waypoints are missing.
    engine::Log::RemoveListener(listener);
    // Has to be an ASSERT, since the loop below indexes both vectors by the same position.
    ASSERT_EQ(reached.size(), c.expected.size());
    // Reported in the frame that passes the waypoint: within one frame's travel (up to 0.2 m) of it.
    for (size_t i = 0; i < reached.size(); ++i)
        EXPECT_NEAR(reached[i], c.expected[i], 0.21f) << "waypoint " << i;
}

// A yoyo reports its turning point once, while a restart reports both the end and the start it
// jumps to. Incremental shifts the second pass by the 6 m already covered, so 0, 2, 6 become 6, 8,
// 12. Closing the path adds a return to x = 0, which then appears twice in a row: as the end of
// one pass and the start of the next.
INSTANTIATE_TEST_SUITE_P(
    Loops, MoverWaypointTest,
    ::testing::Values(
        WaypointCase{"Yoyo", engine::LoopType::Yoyo, false, false, {0, 2, 6, 2, 0, 2, 6}},
        WaypointCase{"Restart", engine::LoopType::Restart, false, false, {0, 2, 6, 0, 2, 6}},
        WaypointCase{"Incremental", engine::LoopType::Incremental, false, false, {0, 2, 6, 6, 8, 12}},
        WaypointCase{"ClosedRestart", engine::LoopType::Restart, true, false, {0, 2, 6, 0, 0, 2, 6, 0}},
        WaypointCase{"ReversedYoyo", engine::LoopType::Yoyo, false, true, {6, 2, 0, 2, 6}}),
    [](const ::testing::TestParamInfo<WaypointCase>& info) { return std::string(info.param.name); });

TEST_F(MoverTest, EveryPassEndsInAPauseAZeroDelayOneFrameLong) {
    MoveObjectQv* mover = Mover({{0, 0, 0}, {4, 0, 0}});
    ToPassEnd(*mover);
    EXPECT_NEAR(mover->GetTransform().Position().x, 4, 1e-3f);
    Frames(1);
    EXPECT_TRUE(mover->tween.IsPlaying()) << "a delay of 0 plays again the next frame";
    Frames(6);
    EXPECT_LT(mover->GetTransform().Position().x, 4) << "on its way back";

    // Changed while the mover is on its way back, and honoured at the end of that same pass, at x
    // = 0.
    mover->timeDelay = 0.5f;
    ToPassEnd(*mover);
    // The two samples at 0.45 s and 0.55 s bracket the 0.5 s delay.
    Seconds(0.45);
    EXPECT_FALSE(mover->tween.IsPlaying());
    EXPECT_NEAR(mover->GetTransform().Position().x, 0, 1e-3f);
    Seconds(0.1);
    EXPECT_TRUE(mover->tween.IsPlaying());
}

TEST_F(MoverTest, APauseDuringTheWaitIsUndoneByItAndAResumeStartsTheNextPassAtOnce) {
    MoveObjectQv* mover = Mover({{0, 0, 0}, {4, 0, 0}}, [](MoveObjectQv& m) { m.timeDelay = 1; });
    ToPassEnd(*mover);
    // The tween is already at rest between passes, so this pause has nothing to hold and does not
    // cancel the pending wait.
    mover->PauseMove();  // the trap's pause, during the wait
    Seconds(1.05);
    EXPECT_TRUE(mover->tween.IsPlaying()) << "the end of the wait plays it again";

    ToPassEnd(*mover);
    mover->ResumeMove();  // the revive's resume, during the wait
    Frames(10);
    EXPECT_LT(mover->GetTransform().Position().x, 3.5f) << "the next pass began at once";
    Seconds(0.5);
    EXPECT_TRUE(mover->tween.IsPlaying());

    ToPassEnd(*mover);  // the next wait is a whole one, not what was left of the cut one
    Seconds(0.95);
    EXPECT_FALSE(mover->tween.IsPlaying());
    Seconds(0.3);
    mover->PauseMove();  // a pause while moving holds it
    float x = mover->GetTransform().Position().x;
    // Twice the 1 s delay, so a wait that wrongly restarted the tween would show up as movement.
    Seconds(2);
    EXPECT_FLOAT_EQ(mover->GetTransform().Position().x, x);
    mover->ResumeMove();
    Frames(2);
    EXPECT_NE(mover->GetTransform().Position().x, x);
}

TEST_F(MoverTest, ATravellingMoverTurnsToFaceItsWayOnEachPass) {
    MoveObjectQv* mover = Mover({{0, 0, 0}, {0, 0, 4}}, [](MoveObjectQv& m) {
        m.lookAtTarget = true;
        m.rotationSpeed = 20;
        m.timeMove = 2;
    });
    // One second is halfway along the first 2 s pass, and two more seconds reach the middle of the
    // second, so both samples are taken well away from the turning points.
    Seconds(1);
    EXPECT_NEAR(mover->GetTransform().Forward().z, 1, 0.01f);
    Seconds(2);  // on the way back
    EXPECT_NEAR(mover->GetTransform().Forward().z, -1, 0.01f);
    // The forward vector stays level: the turn is made about the vertical axis and does not tip
    // the mover over.
    EXPECT_NEAR(mover->GetTransform().Forward().y, 0, 1e-4f);
}

// Content that cannot move: one error line naming the object, and it stays where it is.
struct UnusableCase {
    const char* name;
    // Returns the common base because the cases build both path movers and ships.
    std::function<engine::Component*(MoverTest&)> build;
    std::string error;
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableMoverTest : public MoverTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableMoverTest, IsReportedAndStaysStill) {
    const UnusableCase& c = GetParam();
    // Installed before the build, so that errors logged while the component is being created are
    // counted too.
    engine::LogCapture log;
    engine::Component* mover = c.build(*this);
    Frames(1);
    // Exactly one line: an error repeated on later setup steps would fail here, and the checks
    // below read element 0.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
    glm::vec3 at = mover->GetTransform().Position();
    // A ship waits to be sent off, so standing still would prove nothing without this call. Path
    // movers start by themselves and need no push.
    if (auto* ship = dynamic_cast<ShipQv*>(mover)) ship->Go();
    Seconds(2);
    EXPECT_EQ(mover->GetTransform().Position(), at);
}

INSTANTIATE_TEST_SUITE_P(
    Content, UnusableMoverTest,
    ::testing::Values(UnusableCase{"OnePoint",
                                   [](MoverTest& t) {
                                       return t.Mover({{0, 0, 0}});
                                   },
                                   "MoveObjectQv on 'Mover': a path"},
                      UnusableCase{"ZeroSpeed",
                                   [](MoverTest& t) {
                                       return t.Mover({{0, 0, 0}, {4, 0, 0}}, [](MoveObjectQv& m) {
                                           // With baseSpeed set, timeMove is a speed and not a
                                           // duration, so the 0 below leaves the mover unable to
                                           // advance.
                                           m.baseSpeed = true;
                                           m.timeMove = 0;
                                       });
                                   },
                                   "timeMove above 0 (a speed)"},
                      UnusableCase{
                          "ShipWithoutRoute",
                          [](MoverTest& t) {
                              return t.Add<ShipQv>("Raft", {1, 0, 0}, [](ShipQv& s) { s.speed = 3; });
                          },
                          "ShipQv on 'Raft': a route"},
                      UnusableCase{"ShipWithoutSpeed",
                                   [&](MoverTest& t) {
                                       return t.Add<ShipQv>("Raft", {}, [&t](ShipQv& s) {
                                           // The route is complete here and speed keeps its
                                           // default, so the error must come from the speed.
                                           s.movePoints = t.Points({{0, 0, 0}, {9, 0, 0}});
                                       });
                                   },
                                   "speed above 0"}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

TEST_F(MoverTest, ALiftRidesUpOnThePhysicsStepStaysUpThroughAReviveAndComesBackOnlyByItsResetTrigger) {
    // Away from the fixture's player at the origin.
    auto points = Points({{20, 0, 0}, {20, 6, 0}});
    // Placed away from both points on purpose: the first frame must bring it to startPos.
    auto* lift = Add<LiftQv>("Lift", {23, 3, 3}, [&](LiftQv& l) {
        l.startPos = points[0];
        l.destination = points[1];
        l.timeMove = 2;
        l.guide = engine::Ref<engine::GameObject>(&engine::GameObject::Create("Arrow"));
    });
    Trigger(*lift);
    auto* reset = Add<TransportReseterQv>("Reset", {30, 0, 0}, [lift](TransportReseterQv& r) {
        r.transporter = engine::Ref<TransporterQv>(lift);
    });
    Trigger(*reset);
    Frames(1);
    EXPECT_EQ(lift->GetTransform().Position(), glm::vec3(20, 0, 0)) << "waits at its start";
    EXPECT_TRUE(lift->guide->ActiveSelf());

    Touch(*lift);
    EXPECT_TRUE(lift->isMoved);
    EXPECT_FALSE(lift->guide->ActiveSelf());
    // The lift moves on the physics step, not on the rendered frame.
    EXPECT_EQ(lift->moveTween.Core()->update, engine::TweenUpdate::Fixed);
    // Half of the 2 s ride over 6 m gives y = 3. The tolerance covers the frames Touch ran after
    // the lift had set off.
    Seconds(1);
    EXPECT_NEAR(lift->GetTransform().Position().y, 3, 0.35f);
    Seconds(1.2);
    EXPECT_NEAR(lift->GetTransform().Position().y, 6, 1e-3f);

    Touch(*lift);  // set off already: ignored
    // Unlike a ship, the lift ignores the revive and stays at the top.
    player->Die(true, false);
    player->Revive();
    Seconds(0.5);
    EXPECT_NEAR(lift->GetTransform().Position().y, 6, 1e-3f);

    // The reset volume stands 10 m from the lift, so this body touches the reset trigger and not
    // the lift's own.
    Touch(*reset);
    EXPECT_EQ(lift->GetTransform().Position(), glm::vec3(20, 0, 0));
    EXPECT_FALSE(lift->isMoved);
    EXPECT_TRUE(lift->guide->ActiveSelf());
}

TEST_F(MoverTest, AShipSailsItsRouteOnceFacingAheadAndIsBackAtTheBerthAfterARevive) {
    engine::BoxCollider* boarding = nullptr;
    auto* ship = Add<ShipQv>("Raft", {}, [&](ShipQv& s) {
        s.movePoints = Points({{20, 0, 0}, {20, 0, 6}, {26, 0, 6}});
        // The route is 6 m + 6 m, so at speed 6 it takes 2 s. The samples at about 0.6 s and 1.8 s
        // fall on the first and the second leg, and by 2.3 s the ship has arrived.
        s.speed = 6;
        s.rotationSpeed = 30;
        // The collider must exist before the ship is set up, so it is added in the configure
        // callback and not afterwards as for the lift.
        boarding = Trigger(s);  // found when the ship is created
    });
    Frames(1);
    Touch(*ship);
    EXPECT_TRUE(ship->isMoved);
    EXPECT_FALSE(boarding->Enabled()) << "cannot set off twice";
    Seconds(0.6);
    EXPECT_NEAR(ship->GetTransform().Forward().z, 1, 0.02f);
    Seconds(1.2);
    EXPECT_NEAR(ship->GetTransform().Forward().x, 1, 0.02f) << "turned toward the last leg";
    Seconds(0.5);
    EXPECT_NEAR(glm::length(ship->GetTransform().Position() - glm::vec3(26, 0, 6)), 0, 1e-3f);

    player->Die(true, false);
    player->Revive();
    // Checked without running a frame: the revive puts the ship back and re-arms its trigger
    // immediately.
    EXPECT_EQ(ship->GetTransform().Position(), glm::vec3(20, 0, 0));
    EXPECT_TRUE(boarding->Enabled());
    EXPECT_FALSE(ship->isMoved);
}

TEST_F(MoverTest, ABirdFliesOutWaitsAndComesBackAndASecondFlightCompetesWithTheFirst) {
    auto* bird = Add<BirdMoveQv>("Bird", {}, [this](BirdMoveQv& b) {
        b.points = Points({{0, 0, 0}, {0, 0, 8}});
        // A flight lasts 2 s out + 1 s wait + 2 s back = 5 s. The samples fall at 2.05 s
        // (arrived), 2.95 s (still waiting) and 5.15 s (home).
        b.timeMove = 2;
        b.timeDelay = 1;
    });
    Frames(1);
    bird->Move();
    Seconds(2.05);
    EXPECT_NEAR(bird->GetTransform().Position().z, 8, 1e-3f);
    Seconds(0.9);
    EXPECT_NEAR(bird->GetTransform().Position().z, 8, 1e-3f) << "waits at the far end";
    Seconds(2.2);
    EXPECT_NEAR(bird->GetTransform().Position().z, 0, 1e-3f);

    bird->Move();
    Seconds(1);
    // Move overwrites bird->tween, so this copy is the handle through which the first flight can
    // still be observed.
    engine::Tween first = bird->tween;
    bird->Move();  // from halfway, while the first flight runs on
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(bird->tween.IsActive());
    EXPECT_NE(first.Core(), bird->tween.Core());
    Seconds(5);
    EXPECT_NEAR(bird->GetTransform().Position().z, 0, 1e-3f) << "both end at home";
}

TEST_F(MoverTest, AJumpInterruptsAMoveAndABounceWhileALocalJumpLeavesTheBounce) {
    auto* item = Add<MovingCTransformQv>("Item", {}, [](MovingCTransformQv& m) {
        // The bounce scales this child while moves and jumps act on the item itself, which is why
        // the two can be interrupted separately.
        engine::GameObject& g = engine::GameObject::Create("Graphic", &m.GetTransform());
        m.graphic = engine::Ref<engine::Transform>(&g.GetTransform());
    });
    int moved = 0, jumped = 0;
    item->WorldMove({10, 0, 0}, 1, [&] { ++moved; });
    item->ImpressScale();
    Frames(3);
    item->Jump({0, 0, 5}, 0.5f, 2, [&] { ++jumped; });
    // Halfway through the 0.5 s hop, near the top of its height of 2.
    Seconds(0.25);
    EXPECT_GT(item->GetTransform().Position().y, 1) << "in the air";
    EXPECT_GT(item->Graphic()->LocalScale().x, 1.05f) << "swelling with the hop, not the old bounce";
    Seconds(1.5);
    // An interrupted move never reports completion, so code waiting for its callback must not
    // count on it after a jump.
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(jumped, 1);
    EXPECT_NEAR(glm::length(item->GetTransform().Position() - glm::vec3(0, 0, 5)), 0, 1e-3f);
    EXPECT_NEAR(item->Graphic()->LocalScale().x, 1, 1e-3f);

    item->WorldMove({10, 0, 5}, 1, [&] { ++moved; });
    item->ImpressScale();
    Frames(2);
    // This also cuts the move short, as moved staying 0 shows, but it leaves the scale tween
    // alone.
    item->LocalJump({0, 0, 0}, 0.5f, 1, [&] { ++jumped; });
    Frames(2);
    EXPECT_TRUE(item->scaleTween.IsPlaying()) << "the bounce goes on";
    Seconds(1.5);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(jumped, 2);
    EXPECT_NEAR(glm::length(item->GetTransform().Position()), 0, 1e-3f);
}

TEST_F(MoverTest, SpiralSortLaysTheChildrenOutAsStepsAndKnowsWhenTheyAre) {
    auto* stair = Add<SpiralSortQv>("Stair", {}, [](SpiralSortQv& s) {
        s.stepHeight = 0.4f;
        s.stepAngle = 30;
    });
    for (int i = 0; i < 4; ++i) engine::GameObject::Create("Step", &stair->GetTransform());
    // The new children all sit at the origin, whereas the layout wants them at rising heights and
    // angles.
    EXPECT_FALSE(stair->IsSorted());
    stair->Sort();
    EXPECT_TRUE(stair->IsSorted());
    engine::Transform* third = stair->GetTransform().GetChild(2);
    // A step's index multiplies both settings: child 2 gets 2 * 0.4 = 0.8 in height and 2 * 30 =
    // 60 degrees.
    EXPECT_NEAR(third->LocalPosition().y, 0.8f, 1e-5f);
    EXPECT_NEAR(third->LocalEulerAngles().y, 60, 1e-3f);
    // Lifting one step by 0.1 is enough to be noticed, so the answer comes from the children's
    // actual placement and not from a flag set by Sort.
    third->SetLocalPosition({0, 0.9f, 0});
    EXPECT_FALSE(stair->IsSorted());
}

}  // namespace
