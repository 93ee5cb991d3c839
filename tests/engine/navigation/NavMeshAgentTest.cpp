#include <gtest/gtest.h>

#include "NavTestCourse.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using navtest::Finite;
using navtest::Flat;
using navtest::NavCourse;

TEST_F(NavCourse, AgentWalksToItsDestinationAndStops) {
    BuildCourse();
    NavMeshAgent& a = Agent("Walker", {-4, 0, 1});
    a.stoppingDistance = 1;
    rt_->Frames(1);
    ASSERT_TRUE(a.IsOnNavMesh());
    ASSERT_TRUE(a.SetDestination({0, 2, -12}));  // up the ramp
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
    // The straight line from (-4, 0, 1) to (0, 2, -12) is already about 13.7 long, so a sound path
    // can't be shorter than 12.
    EXPECT_GT(a.RemainingDistance(), 12.0f);
    EXPECT_GE(a.Corners().size(), 2u);
    // The speed is tested as well, since an agent still on the move would pass the distance check
    // alone. The limits sit just above the stopping distance of 1.
    ASSERT_TRUE(RunUntil([&] { return a.RemainingDistance() < 1.05f && glm::length(a.Velocity()) < 0.05f; }));
    EXPECT_NEAR(a.GetTransform().Position().y, 2.0f, 0.35f);
    EXPECT_LT(a.RemainingDistance(), 1.1f);
    // It faces where it went (towards -z).
    EXPECT_LT(a.GetTransform().Forward().z, -0.5f);
}

TEST_F(NavCourse, LinkIsReportedHeldAndContinuedAfterCompletion) {
    BuildCourse();
    NavMeshAgent& a = Agent("Jumper", {-2, 0, 0});
    rt_->Frames(1);
    ASSERT_TRUE(a.SetDestination({17, 0, 0}));
    ASSERT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);

    ASSERT_TRUE(RunUntil([&] { return a.IsOnOffMeshLink(); }));
    OffMeshLinkData link = a.CurrentOffMeshLink();
    ASSERT_TRUE(link.valid);
    EXPECT_EQ(link.owner.Get(), link_);
    EXPECT_LT(Flat(link.startPos, {6.5f, 0, 0}), 1.2f);
    EXPECT_LT(Flat(link.endPos, {12.5f, 0, 0}), 1.2f);
    EXPECT_LT(Flat(a.GetTransform().Position(), link.startPos), 0.05f);
    EXPECT_EQ(a.Velocity(), glm::vec3(0));

    // Held: nothing moves it across on its own.
    const glm::vec3 held = a.GetTransform().Position();
    rt_->Frames(60);
    EXPECT_TRUE(a.IsOnOffMeshLink());
    EXPECT_LT(glm::distance(a.GetTransform().Position(), held), 1e-3f);
    // The original goal is replaced while the agent is held. The new one must neither pull it off
    // the link nor get lost.
    EXPECT_TRUE(a.SetDestination({16, 0, 1}));  // accepted; applies after the link

    // The game carries it over in an arc, then hands it back.
    for (int i = 1; i <= 30; ++i) {
        float t = i / 30.0f;
        // The added height is 8t(1 - t): zero at both ends and 2 at t = 0.5, so the last step
        // lands exactly on the link's end.
        glm::vec3 p = glm::mix(link.startPos, link.endPos, t) + glm::vec3(0, 4 * t * (1 - t) * 2, 0);
        // The position is written before the frame runs, so the agent's own update gets its chance
        // to drop the link or snap back to the mesh, and must do neither.
        a.GetTransform().SetPosition(p);
        rt_->Frames(1);
        ASSERT_TRUE(a.IsOnOffMeshLink());
    }
    a.CompleteOffMeshLink();
    EXPECT_FALSE(a.IsOnOffMeshLink());
    EXPECT_LT(glm::distance(a.GetTransform().Position(), link.endPos), 1e-3f);
    // The first goal (17, 0, 0) is about 1.4 from this one, so reaching 0.3 proves that the
    // destination given on the link is the one followed.
    ASSERT_TRUE(RunUntil([&] { return Flat(a.GetTransform().Position(), {16, 0, 1}) < 0.3f; }, 300));
    EXPECT_GT(a.GetTransform().Position().x, 12);
    a.CompleteOffMeshLink();  // not on a link: nothing happens
    EXPECT_TRUE(a.IsOnNavMesh());
}

// Agent, link and target on one straight line, and a small agent slowing down at the mesh edge:
// the straight path's corner flags then drop the link now and then, and the link must still be
// held for the game (never slid across by the crowd itself).
TEST_F(NavCourse, LinkStraightAheadIsHeldWhenAgentLinkAndTargetLineUp) {
    Box("Low", {0, -0.5f, 5}, {6, 1, 10});
    Box("High", {0, 0, 17.5f}, {6, 1, 10});
    GameObject& jump = GameObject::Create("Up");
    auto* link = jump.AddComponent<NavMeshLink>();
    link->startPoint = {0, 0, 9.4f};
    link->endPoint = {0, 0.5f, 13.1f};
    link->bidirectional = false;
    for (NavMeshSurface* s :
         {&Surface("Lower", {0, 0, 5}, {8, 4, 11}), &Surface("Upper", {0, 0.5f, 17.5f}, {8, 4, 11})}) {
        s->agentRadius = 0.35f;
        s->agentHeight = 1.8f;
        s->stepHeight = 0.45f;
    }
    NavMeshAgent& a = Agent("Runner", {0, 0, 2}, 5);
    a.radius = 0.35f;
    a.height = 1.8f;
    a.acceleration = 40;
    rt_->Frames(1);
    LogCapture log;
    ASSERT_TRUE(a.SetDestination({0, 0.5f, 18}));
    ASSERT_TRUE(RunUntil([&] { return a.IsOnOffMeshLink(); }, 300));
    EXPECT_LT(a.GetTransform().Position().z, 10);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("by itself"), std::string::npos) << line.text;
}

// A link into a part of the course that is switched off keeps its ends where they were authored:
// it works again as soon as that part comes back.
TEST_F(NavCourse, LinkIntoASwitchedOffSurfaceWorksWhenItComesBack) {
    // Two parts 0.3 m apart: the link's far end lies within snapping reach of the near part.
    Box("Near", {0, -0.5f, 0}, {14, 1, 6});
    Box("Far", {12.15f, -0.5f, 0}, {9.7f, 1, 6});
    GameObject& hop = GameObject::Create("Hop");
    auto* link = hop.AddComponent<NavMeshLink>();
    link->startPoint = {6.4f, 0, 0};
    link->endPoint = {7.9f, 0, 0};
    Surface("NearSurface", {0, 0, 0}, {14.1f, 6, 8});
    NavMeshSurface& far = Surface("FarSurface", {12.15f, 0, 0}, {9.8f, 6, 8});
    rt_->Frames(1);
    far.SetEnabled(false);
    rt_->Frames(3);
    far.SetEnabled(true);
    NavMeshAgent& a = Agent("Hopper", {-2, 0, 0});
    rt_->Frames(1);
    ASSERT_TRUE(a.SetDestination({14, 0, 0}));
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
    ASSERT_TRUE(RunUntil([&] { return a.IsOnOffMeshLink(); }));
    EXPECT_GT(a.CurrentOffMeshLink().endPos.x, 7.5f);  // the far end stayed on the far part
}

TEST_F(NavCourse, AgentWithNoWayAcrossGoesAsFarAsItCanThenOnceOpened) {
    BuildCourse();
    link_->SetEnabled(false);
    NavMeshAgent& a = Agent("Stuck", {-2, 0, 0});
    rt_->Frames(1);
    EXPECT_TRUE(a.SetDestination({17, 0, 0}));
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Partial);
    // Destination() reports the point the agent can really get to on A's side, not the x = 17 that
    // was asked for. The request itself is kept for later.
    EXPECT_LT(a.Destination().x, 7.5f);
    ASSERT_TRUE(
        RunUntil([&] { return a.GetTransform().Position().x > 5.5f && glm::length(a.Velocity()) < 0.05f; }));
    EXPECT_FALSE(a.IsOnOffMeshLink());

    link_->SetEnabled(true);  // the mesh changed: the kept destination is planned again
    // No second SetDestination call is made: one frame after the link returns, the agent must have
    // replanned by itself.
    rt_->Frames(1);
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_TRUE(RunUntil([&] { return a.IsOnOffMeshLink(); }, 300));
}

TEST_F(NavCourse, AgentEnabledOffTheMeshAttachesOnWarp) {
    BuildCourse();
    LogCapture log;
    NavMeshAgent& a = Agent("Floater", {0, 30, 0});
    rt_->Frames(3);
    EXPECT_FALSE(a.IsOnNavMesh());
    EXPECT_EQ(log.Count("not close enough to the navigation mesh"), 1);
    // False means that no path can be planned now, yet the request is still stored and takes
    // effect once Warp succeeds.
    EXPECT_FALSE(a.SetDestination({3, 0, 0}));
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Invalid);
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(0, 30, 0));  // left alone

    // A failed warp leaves the agent detached and must not repeat the log message, which the count
    // at the end confirms.
    EXPECT_FALSE(a.Warp({0, 30, 0}));
    ASSERT_TRUE(a.Warp({0, 0.2f, 0}));
    EXPECT_TRUE(a.IsOnNavMesh());
    EXPECT_NEAR(a.GetTransform().Position().y, 0, 0.35f);
    // The destination given while detached is followed now.
    ASSERT_TRUE(RunUntil([&] { return Flat(a.GetTransform().Position(), {3, 0, 0}) < 0.3f; }, 300));
    EXPECT_EQ(log.Count("not close enough to the navigation mesh"), 1);
}

TEST_F(NavCourse, AgentsPassInACorridorWithoutOverlapping) {
    Box("Corridor", {0, -0.5f, 0}, {20, 1, 3.6f});
    Surface("CorridorSurface", {0, 0, 0}, {0, 0, 0});
    // The small opposite offsets in z keep the two from meeting exactly head-on, where neither
    // side would be the better one to pass on.
    NavMeshAgent& east = Agent("East", {-8, 0, 0.1f});
    NavMeshAgent& west = Agent("West", {8, 0, -0.1f});
    rt_->Frames(1);
    ASSERT_TRUE(east.SetDestination({8, 0, 0}));
    ASSERT_TRUE(west.SetDestination({-8, 0, 0}));
    float closest = 1e9f;
    ASSERT_TRUE(RunUntil([&] {
        // The condition doubles as a sampler, keeping the smallest gap seen on the way. Checking
        // only at the end would miss an overlap in the middle.
        closest = std::min(closest, Flat(east.GetTransform().Position(), west.GetTransform().Position()));
        return Flat(east.GetTransform().Position(), {8, 0, 0}) < 0.5f &&
               Flat(west.GetTransform().Position(), {-8, 0, 0}) < 0.5f;
    }));
    EXPECT_GE(closest, 0.9f * (east.radius + west.radius));
    for (NavMeshAgent* a : {&east, &west})
        EXPECT_LE(std::abs(a->GetTransform().Position().z), 1.31f);  // stayed on
}

TEST_F(NavCourse, GroundSwitchedOffUnderAnAgentDetachesItUntilItReturns) {
    BuildCourse();
    NavMeshAgent& onB = Agent("OnB", {17, 0, 0});
    NavMeshAgent& onA = Agent("OnA", {-2, 0, 0});
    rt_->Frames(1);
    ASSERT_TRUE(onB.IsOnNavMesh());
    // This agent gets a path that stays on A, so losing B must leave both its attachment and its
    // path intact.
    ASSERT_TRUE(onA.SetDestination({-5, 0, 1}));
    surfaceB_->SetEnabled(false);
    rt_->Frames(2);
    EXPECT_FALSE(onB.IsOnNavMesh());
    EXPECT_TRUE(onA.IsOnNavMesh());
    EXPECT_EQ(onA.PathStatus(), NavMeshPathStatus::Complete);
    surfaceB_->SetEnabled(true);
    rt_->Frames(2);
    EXPECT_TRUE(onB.IsOnNavMesh());
    EXPECT_LT(Flat(onB.GetTransform().Position(), {17, 0, 0}), 0.1f);
}

TEST_F(NavCourse, DisabledAgentKeepsItsObjectAndReattaches) {
    BuildCourse();
    NavMeshAgent& a = Agent("Guard", {-2, 0, 0});
    rt_->Frames(1);
    a.SetEnabled(false);
    EXPECT_FALSE(a.IsOnNavMesh());
    EXPECT_FALSE(a.SetDestination({2, 0, 0}));
    a.GetTransform().SetPosition({1, 0, 1});  // moved by hand meanwhile
    a.SetEnabled(true);
    // No frame runs between enabling and this call, so SetDestination has to attach the agent
    // itself, at (1, 0, 1) and not at the (-2, 0, 0) where it was disabled.
    ASSERT_TRUE(a.SetDestination({4, 0, 0}));  // placed where it stands now, at once
    EXPECT_LT(Flat(a.GetTransform().Position(), {1, 0, 1}), 0.1f);
    EXPECT_TRUE(a.GetGameObject().ActiveSelf());
}

TEST_F(NavCourse, VelocityCanBeSetAndZeroStopsAtOnce) {
    BuildCourse();
    NavMeshAgent& a = Agent("Runner", {-5, 0, 0});
    rt_->Frames(1);
    ASSERT_TRUE(a.SetDestination({5, 0, 0}));
    rt_->Frames(30);
    ASSERT_GT(glm::length(a.Velocity()), 1);
    a.SetVelocity(glm::vec3(0));
    EXPECT_EQ(a.Velocity(), glm::vec3(0));
    const float x = a.GetTransform().Position().x;
    rt_->Frames(1);
    // The bound is not zero because the agent still has its goal and may speed up again from rest
    // in this very frame.
    EXPECT_LT(a.GetTransform().Position().x - x, 0.02f);  // only what one frame of acceleration gives
}

TEST_F(NavCourse, ZeroSpeedAgentLogsOnceAndStaysPut) {
    BuildCourse();
    LogCapture log;
    NavMeshAgent& a = Agent("Statue", {-2, 0, 0}, 0);
    rt_->Frames(1);
    EXPECT_TRUE(a.SetDestination({4, 0, 0}));
    rt_->Frames(60);
    EXPECT_EQ(log.Count("the agent will not move"), 1);
    EXPECT_LT(Flat(a.GetTransform().Position(), {-2, 0, 0}), 0.01f);
    // A speed of zero is an easy way to a division by zero, so position, velocity and remaining
    // distance are checked for NaN and infinity.
    EXPECT_TRUE(Finite(a.GetTransform().Position()));
    EXPECT_TRUE(Finite(a.Velocity()));
    EXPECT_TRUE(std::isfinite(a.RemainingDistance()));
}

}  // namespace
}  // namespace engine
