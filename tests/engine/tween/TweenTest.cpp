/*
 * Checks tweens by running a real Runtime in fixed steps and comparing values and callback counts
 * with what the timing predicts. Most tests build tweens through the Tweens functions, move time
 * on with Seconds, and look at the value halfway and after the end, with tolerances of about one
 * frame's movement. They cover curves, loops, paths, speed, killing, owners that are destroyed,
 * clocks and sequences. The setters capture local variables by reference, so those locals have to
 * outlive the frames that write to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { RegisterEngineModules(rt); }
    // Rounds to whole frames: 0.5 s at 1/60 is 30 frames and 1.1 s is 66. Plain truncation could
    // lose a frame to floating-point error.
    void Seconds(double s, double step = 1.0 / 60.0) {
        rt.Frames(static_cast<int>(std::lround(s / step)), step);
    }
    // A linear 0 -> 10 tween on `value`.
    Tween Linear(float& value, float duration = 1) {
        // The end value is absolute, and the start comes from the getter, so a variable at 0 moves
        // 10 per second at the default duration.
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, duration)
            .SetEase(Ease::Linear);
    }
    Runtime rt;
};

TEST(EaseTest, CurvesMatchTheirFormulasAtFixedPoints) {
    struct Row {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand from the formulas: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at 0.25 and
    // mirrors to 0.875 at 0.75. The Back and Elastic rows leave the 0 to 1 range on purpose, so
    // results must not be clamped.
    const Row rows[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::Unset, 0.5f, 0.75f},  // the built-in default is OutQuad
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.ease));
        EXPECT_NEAR(EaseValue(r.ease, r.t), r.expected, 1e-5f);
    }
    // Whatever its shape, a curve has to start at 0 and end at 1, or a tween would jump at its
    // ends.
    for (Ease e : AllEases()) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-4f);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-4f);
        EXPECT_NEAR(EaseValue(e, 2), 1, 1e-4f);  // clamped
    }
}

TEST_F(TweenTest, GetterSetterTweensInterpolateEveryValueKind) {
    glm::vec2 v2(0);
    glm::vec4 v4(0);
    // glm takes w first, so this is the identity rotation.
    glm::quat q(1, 0, 0, 0);
    Color c = Color::Black();
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Tweens::To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, 4), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v4; }, [&](glm::vec4 v) { v4 = v; }, glm::vec4(4), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](glm::quat v) { q = v; }, turned, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1).SetEase(Ease::Linear);
    float counted = 0;
    Tweens::Value(10.0f, 20.0f, 1, [&](float v) { counted = v; }).SetEase(Ease::Linear);
    // Half of one linear second, so each value should be midway: (1, 2) for the vec2 and 15 for
    // the count from 10 to 20.
    Seconds(0.5);
    EXPECT_NEAR(v2.x, 1, 0.02f);
    EXPECT_NEAR(v2.y, 2, 0.04f);
    EXPECT_NEAR(v4.w, 2, 0.04f);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45, 1);  // along the arc, not a straight blend
    // A plain blend of the two rotations would have shrunk to a length of about 0.92 here.
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_NEAR(counted, 15, 0.2f);
}

TEST_F(TweenTest, LoopTypesEndWhereTheirLastPassEnds) {
    struct Row {
        int loops;
        LoopType type;
        float end;
    };
    // Yoyo ends at the start after an even number of passes and at the target after an odd one.
    // Incremental adds 10 per pass, so three passes end at 30. Zero loops counts as one pass.
    const Row rows[] = {{2, LoopType::Restart, 10},
                        {2, LoopType::Yoyo, 0},
                        {3, LoopType::Yoyo, 10},
                        {3, LoopType::Incremental, 30},
                        {0, LoopType::Yoyo, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.loops);
        float value = 0;
        int steps = 0, completes = 0;
        Tween t = Linear(value).SetLoops(r.loops, r.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        Seconds(0.5);
        EXPECT_NEAR(value, 5, 0.2f);
        // 4.5 s in all, well past the longest row's 3 s, so extra callbacks after the end would be
        // counted too.
        Seconds(4);
        EXPECT_FLOAT_EQ(value, r.end);
        EXPECT_EQ(steps, std::max(1, r.loops));
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, YoyoPassMirrorsTheForwardPass) {
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Seconds(0.25);
    float forward = value;
    // At 1.75 s the value should be back at 10 * 0.25 * 0.25 = 0.625. Easing the backward pass
    // afresh would give 10 * (1 - 0.75 * 0.75), about 4.4.
    Seconds(1.5);  // 0.25 s before the end of the backward pass
    EXPECT_NEAR(value, forward, 0.05f);
    EXPECT_NEAR(forward, 10 * 0.25f * 0.25f, 0.05f);
}

TEST_F(TweenTest, PathReportsWaypointsInTravelOrderOnEveryPass) {
    struct Row {
        const char* name;
        LoopType type;
        int loops;
        glm::vec3 start;
        std::vector<int> expected;
    };
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    // A turn at waypoint 0 or 3 is reported once. In the last row the mover starts before waypoint
    // 0, so it passes that point on the way back to its start and again on the way out, hence the
    // double 0.
    const Row rows[] = {
        {"yoyo from the first point", LoopType::Yoyo, 3, {0, 0, 0}, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}},
        {"restart", LoopType::Restart, 2, {0, 0, 0}, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"yoyo from elsewhere", LoopType::Yoyo, 3, {-1, 0, 0}, {0, 1, 2, 3, 2, 1, 0, 0, 1, 2, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GameObject& go = GameObject::Create("mover");
        go.GetTransform().SetPosition(r.start);
        std::vector<int> seen;
        Tweens::Path(go.GetTransform(), points, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(r.loops, r.type)
            .OnWaypointChange([&](int i) { seen.push_back(i); });
        Seconds(r.loops + 0.5);
        EXPECT_EQ(seen, r.expected);
        // An even yoyo would end at the start, but the rows use three yoyo passes or a restart, so
        // all of them finish at the last point.
        glm::vec3 end = (r.type == LoopType::Yoyo && r.loops % 2 == 0) ? r.start : points.back();
        EXPECT_NEAR(glm::length(go.GetTransform().Position() - end), 0, 1e-4f);
    }
}

TEST_F(TweenTest, LargeStepsStillReportEveryWaypointPassed) {
    GameObject& go = GameObject::Create("mover");
    std::vector<int> seen;
    Tweens::Path(go.GetTransform(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 0.2f)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) { seen.push_back(i); });
    // The first step reaches 0.12 s and passes waypoints 0, 1 and 2; the second runs over the 0.2
    // s end and has to report 3 and 4.
    rt.Frames(2, 0.12);  // 0.05 s between waypoints
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TweenTest, SpeedBasedTweensTakeDistanceOverSpeed) {
    GameObject& go = GameObject::Create("mover");
    Transform& t = go.GetTransform();
    struct Row {
        const char* name;
        // Creates the tween inside the loop, after the transform has been put back to its starting
        // pose.
        std::function<Tween()> make;
        float seconds;
    };
    // Once SetSpeedBased is applied, the last argument is read as a speed. The path row counts the
    // leg from the origin to the first point: 3 + 4 = 7 m at 7 m/s takes 1 s.
    const Row rows[] = {
        {"move 10 m at 5 m/s",
         [&] {
             return Tweens::Move(t, {10, 0, 0}, 5);
         },
         2.0f},
        {"path 3 + 4 m at 7 m/s",
         [&] {
             return Tweens::Path(t, {{3, 0, 0}, {3, 4, 0}}, 7);
         },
         1.0f},
        {"turn 90 degrees at 45 deg/s", [&] { return Tweens::Rotate(t, glm::vec3(0, 90, 0), 45); }, 2.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        t.SetPosition({0, 0, 0});
        t.SetRotation(glm::quat(1, 0, 0, 0));
        Tween tw = r.make().SetSpeedBased().SetEase(Ease::Linear);
        // Stopping 0.1 s short and then going 0.1 s past the end pins the real running time, not
        // just the Duration the tween reports.
        Seconds(r.seconds - 0.1);
        EXPECT_TRUE(tw.IsActive());
        EXPECT_NEAR(tw.Duration(), r.seconds, 1e-4f);
        Seconds(0.2);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, KillRunsOnlyOnKillUnlessAskedToComplete) {
    struct Row {
        const char* name;
        std::function<void(Tween&)> stop;
        int completes, kills;
        float value;
    };
    // A plain kill leaves the value where it was, near 5. The other three ways all end at 10, with
    // one complete and one kill call each.
    const Row rows[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 0, 1, 5},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 1, 1, 10},
        {"complete", [](Tween& t) { t.Complete(); }, 1, 1, 10},
        {"run out", [](Tween&) {}, 1, 1, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        float value = 0;
        int completes = 0, kills = 0;
        Tween t = Linear(value).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Seconds(0.5);
        r.stop(t);
        Seconds(1);
        EXPECT_EQ(completes, r.completes);
        EXPECT_EQ(kills, r.kills);
        EXPECT_NEAR(value, r.value, 0.2f);
        t.Kill();  // a dead handle is inert
        EXPECT_EQ(kills, r.kills);
    }
    // A delayed call is killed like any other tween, and killing it must not run the call early.
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    call.Kill();
    Seconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, KillByIdMatchesKindAndValue) {
    float a = 0, b = 0, c = 0, d = 0;
    int killed = 0;
    Linear(a).SetId("toggle_1").OnKill([&] { ++killed; });
    Linear(b).SetId("toggle_1");
    Linear(c).SetId(1);
    Linear(d).SetId("toggle_2");
    Seconds(0.5);
    EXPECT_TRUE(Tweens::IsTweening("toggle_1"));
    // Two tweens carry the id, but only the first has a kill callback, so the count returned is 2
    // while killed is 1.
    EXPECT_EQ(Tweens::Kill("toggle_1"), 2);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(Tweens::IsTweening("toggle_1"));
    EXPECT_EQ(Tweens::Kill("1"), 0);  // the string "1" is not the integer 1
    Seconds(1);
    EXPECT_NEAR(a, 5, 0.2f);
    EXPECT_NEAR(b, 5, 0.2f);
    EXPECT_FLOAT_EQ(c, 10);
    EXPECT_FLOAT_EQ(d, 10);

    GameObject& go = GameObject::Create("t");
    Tweens::Move(go.GetTransform(), {1, 0, 0}, 1);
    Tweens::Scale(go.GetTransform(), 2.0f, 1);
    // The move and the scale are found through the transform they act on; neither was given an id.
    EXPECT_EQ(Tweens::KillTarget(&go.GetTransform()), 2);
}

TEST_F(TweenTest, DestroyedOwnerOrTargetKillsSilently) {
    GameObject& owner = GameObject::Create("owner");
    GameObject& moved = GameObject::Create("moved");
    float value = 0;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    int updates = 0;
    // The tween on a plain float has no object to follow, so SetLink ties its life to the owner.
    // The move below needs no link, since its target is destroyed.
    Linear(value).SetLink(owner).OnComplete(count).OnKill(count).OnUpdate([&] { ++updates; });
    Tweens::Move(moved.GetTransform(), {5, 0, 0}, 1).OnComplete(count).OnKill(count);
    Sequence seq = Tweens::NewSequence();
    // The sequence has no link either and has to end because the tween inside it lost its target.
    seq.Append(Tweens::Scale(moved.GetTransform(), 3.0f, 1)).AppendCallback(count).OnKill(count);
    Tweens::DelayedCall(1, count).SetLink(owner);
    Seconds(0.5);
    GameObject::Destroy(&owner);
    GameObject::Destroy(&moved);
    rt.Frames(1);  // destroyed at the end of this frame
    // Taken after the frame that destroys the objects, since updates up to then are legitimate.
    const int updatesBefore = updates;
    const float valueBefore = value;
    Seconds(2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_FLOAT_EQ(value, valueBefore);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, ClocksAdvanceOnlyTheirOwnTweens) {
    Time::SetTimeScale(0);
    float game = 0, real = 0, fixed = 0;
    int realCalls = 0, gameCalls = 0;
    Linear(game);
    Linear(real).SetUpdate(true);
    Linear(fixed).SetUpdate(TweenUpdate::Fixed);
    // Without a last argument a delayed call runs on real time, so it fires while the scale is 0.
    // The false in the next one ties it to game time.
    Tweens::DelayedCall(0.5f, [&] { ++realCalls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++gameCalls; }, false);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FLOAT_EQ(fixed, 0);
    EXPECT_FLOAT_EQ(real, 10);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);

    Time::SetTimeScale(1);
    // The stopped tweens carry on from 0 rather than catching up on the 1.1 s they missed, so half
    // a second brings them to 5.
    Seconds(0.5);
    EXPECT_NEAR(game, 5, 0.2f);
    EXPECT_NEAR(fixed, 5, 0.2f);
    EXPECT_EQ(gameCalls, 1);
}

// Dead tweens leave their clock's list in the advance that finds them, the survivors keep their
// order (the later of two tweens on one value writes last), and the cells of dead tweens go back
// to the pool once no handle holds them.
TEST_F(TweenTest, DeadTweensDropOutInOrderAndGiveTheirCellsBack) {
    Seconds(0.1);
    // The baseline for the last check, which compares with this count and doesn't assume zero.
    const size_t cells = TweenPool::LiveCells();
    float value = 0, filler = 0;
    {
        std::vector<Tween> fillers;
        Tween first = Linear(value, 1);
        // Durations run from 0.05 to 0.11 s, so the fillers end in different frames, and they sit
        // between the two tweens whose order is being tested.
        for (int i = 0; i < 100; ++i) fillers.push_back(Linear(filler, 0.05f + 0.01f * (i % 7)));
        Tween second =
            Tweens::To([&] { return value; }, [&](float v) { value = v; }, 20.0f, 1).SetEase(Ease::Linear);
        // Kills 34 of the 100, spread evenly, so dead entries lie between live ones when the list
        // is next advanced.
        for (int i = 0; i < 100; i += 3) fillers[i].Kill();
        Seconds(0.5);  // every filler is dead by now, killed or complete
        EXPECT_EQ(TweenManager::Current().ActiveCount(), 2u);
        EXPECT_NEAR(value, 10, 0.2f);  // the second tween's half way, written after the first's
        first.Kill();
        second.Kill();
        // This frame lets the manager drop the two killed tweens; the end of the scope then
        // releases the last handles. Cells return only after both.
        Seconds(1.0 / 60);
    }
    EXPECT_EQ(TweenPool::LiveCells(), cells);
}

TEST_F(TweenTest, SequencePlacesAppendJoinAndInsertOnOneTimeline) {
    GameObject& go = GameObject::Create("seq");
    Transform& t = go.GetTransform();
    std::vector<std::string> events;
    // On the timeline the move runs from 0 to 1 s with the first scale joined from 0 to 0.5, the
    // second scale from 1 to 1.5, and the inserted move at 0.25. The interval stretches the end to
    // 2 s, where the callback sits.
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMove(t, {1, 0, 0}, 1).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))  // starts from 1.2
        .Insert(0.25f, Tweens::LocalMove(t, {1, 2, 0}, 0.01f).OnStart([&] { events.push_back("insert"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("callback"); });
    seq.OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Length(), 2.0f);
    Seconds(0.5);
    EXPECT_NEAR(t.LocalScale().x, 1.2f, 0.02f);
    EXPECT_EQ(events, std::vector<std::string>{"insert"});
    // Halfway from 1.2 back to 1.0 is 1.1, which also shows that the second scale took its start
    // when it began, not when it was created.
    Seconds(0.75);  // 1.25 s: the second scale is halfway back
    EXPECT_NEAR(t.LocalScale().x, 1.1f, 0.02f);
    Seconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"insert", "callback", "complete"}));
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequenceReplaysCallbacksEachPass) {
    int calls = 0;
    float value = 0;
    Sequence seq = Tweens::NewSequence();
    // Each pass lasts 0.5 s with the callback at its end, so the calls fall at 0.5, 1 and 1.5 s.
    seq.Append(Linear(value, 0.5f)).AppendCallback([&] { ++calls; }).SetLoops(3);
    Seconds(0.75);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(value, 5, 0.4f);  // second pass restarted from 0
    Seconds(1);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, PauseInStepCallbackHoldsAtThePassEnd) {
    float value = 0;
    // Declared before it is assigned, so the callback can capture the handle and pause its own
    // tween.
    Tween t;
    t = Linear(value).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { t.Pause(); });
    Seconds(1.5);
    // Without the pause the backward pass would be at 5 by now. The value has to be exactly 10, so
    // time left over in the frame that ends the pass must not be spent on the next one.
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Seconds(0.5);
    // Play goes on with the backward pass, from 10 down to 5.
    EXPECT_NEAR(value, 5, 0.2f);
}

TEST_F(TweenTest, JumpArcsAndShakeReturnToRest) {
    GameObject& go = GameObject::Create("jumper");
    Transform& t = go.GetTransform();
    float peak = 0;
    Tweens::Jump(t, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        peak = std::max(peak, t.Position().y);
    });
    Seconds(1.1);
    // The landing point is at height 0, so a peak of 2 comes from the arc alone.
    EXPECT_NEAR(peak, 2, 0.01f);
    EXPECT_NEAR(glm::length(t.Position() - glm::vec3(4, 0, 0)), 0, 1e-4f);

    float maxOffset = 0;
    Tweens::ShakePosition(t, 0.5f, 0.3f, 20).OnUpdate([&] {
        maxOffset = std::max(maxOffset, glm::length(t.LocalPosition() - glm::vec3(4, 0, 0)));
    });
    Seconds(0.6);
    EXPECT_GT(maxOffset, 0.05f);
    // Each axis may be off by up to 0.3, so the longest offset is 0.3 times the square root of 3,
    // about 0.52.
    EXPECT_LE(maxOffset, 0.3f * std::sqrt(3.0f) + 1e-4f);
    EXPECT_NEAR(glm::length(t.LocalPosition() - glm::vec3(4, 0, 0)), 0, 1e-4f);
}

TEST_F(TweenTest, FullTurnRotationSpinsWhereShortestWouldNot) {
    GameObject& go = GameObject::Create("spinner");
    Transform& t = go.GetTransform();
    float maxYaw = 0;
    // A turn of 360 degrees ends where it began, so taking the shortest way would not move at all.
    Tweens::LocalRotate(t, glm::vec3(0, 360, 0), 1, RotateMode::FullTurns)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            glm::vec3 fwd = t.Forward();
            // Sideways facing reaches 1 at a quarter turn, which proves that the rotation passed
            // through the angles in between.
            maxYaw = std::max(maxYaw, std::abs(fwd.x));
        });
    Seconds(0.5);
    EXPECT_NEAR(t.Forward().z, -1, 0.05f);  // halfway: facing backward
    Seconds(0.6);
    EXPECT_NEAR(t.Forward().z, 1, 1e-3f);
    EXPECT_NEAR(maxYaw, 1, 0.01f);
}

}  // namespace
