/*
 * Checks path finding and point sampling over a baked course: most tests lay out the shared
 * course, ask for a path or a nearby point, change one thing and ask again. A query's return value
 * and the path's status are separate answers: false goes with an end that has no usable ground,
 * while true may still come with a Partial path. A change to a link's cost or an object's
 * transform is followed by a frame before the next query, whereas switching a component on or off
 * is not.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "NavTestCourse.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshCache.h"

namespace engine {
namespace {

using navtest::NavCourse;

const glm::vec3 kOnA{-2, 0, 0}, kOnB{17, 0, 0}, kOnC{0, 2, -12};

// A parkour course is small pads and pillar tops: islands of a square metre keep their ground
// wherever they stand on the cell grid, at the bots' cell size as at the default one.
TEST_F(NavCourse, SmallIslandsKeepTheirGround) {
    // Taking the radius off both sides leaves 1.5 - 2 * 0.25 = 1 m, 1.1 m and 2 - 2 * 0.3 = 1.4 m
    // to stand on. In the first row that is less than seven cells of 0.15 m, so losing a cell or
    // two to rounding matters.
    struct Row {
        float cellSize, radius, side;
    } rows[] = {{0.15f, 0.25f, 1.5f}, {0.15f, 0.25f, 1.6f}, {0.3f, 0.3f, 2.0f}};
    for (const Row& r : rows) {
        for (float shift : {0.0f, 0.05f, 0.11f, 0.19f}) {
            SCOPED_TRACE(testing::Message()
                         << "cell " << r.cellSize << " side " << r.side << " shift " << shift);
            NewRuntime();
            const glm::vec3 at(3.3f + shift, 0, -4.7f + shift);
            Box("Pillar", at - glm::vec3(0, 2, 0), {r.side, 4, r.side});
            NavMeshSurface& s = Surface("Surface", at, {r.side + 1, 6, r.side + 1});
            s.cellSize = r.cellSize;
            s.agentRadius = r.radius;
            NavMeshHit hit;
            EXPECT_TRUE(NavMesh::SamplePosition(at, hit, 0.5f, kAllNavAreas));
        }
    }
}

TEST_F(NavCourse, PathsCrossAreasOnlyWhileBothAreOn) {
    BuildCourse();
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // The path goes over the link: one leg jumps the gap.
    bool jumps = false;
    // A pair of neighbouring corners, one before 7.5 and the next beyond 11.5, means a leg of more
    // than 4 m with no corner inside the gap.
    for (size_t i = 1; i < path.corners.size(); ++i)
        jumps = jumps || (path.corners[i - 1].x < 7.5f && path.corners[i].x > 11.5f);
    EXPECT_TRUE(jumps);

    surfaceB_->SetEnabled(false);
    // With B off the goal has no ground at all, so the call fails and the status is Invalid,
    // unlike a disabled link, which leaves the goal standing and gives Partial.
    EXPECT_FALSE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    NavMeshHit hit;
    EXPECT_FALSE(World().SamplePosition(kOnB, hit, 1, kAllNavAreas));
    // The rest stays usable meanwhile.
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnC, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);

    surfaceB_->SetEnabled(true);
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST_F(NavCourse, AreaMasksAndDisabledLinksCutThePath) {
    BuildCourse();
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, 1, path) == false);  // B is area 1, mask holds area 0 only

    link_->SetEnabled(false);
    // Both ends still lie on the mesh, so the call succeeds although the goal is out of reach;
    // callers have to read the status to tell the two apart.
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 7.5f);  // stops at the near edge of the gap

    link_->SetEnabled(true);
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST_F(NavCourse, LinkCostSteersPathsToTheCheaperLink) {
    BuildCourse();
    GameObject& go = GameObject::Create("SlowJump");  // the straighter way over the gap, if cheap
    auto* slow = go.AddComponent<NavMeshLink>();
    slow->startPoint = {6.5f, 0, 2};
    slow->endPoint = {12.5f, 0, 2};
    auto jumpZ = [&](const NavMeshPath& path) {
        // Gives the z of the corner a jump starts from: corners at x = -2, 6.5, 12.5 and 17 match
        // on the pair 6.5 to 12.5. Without a jump it gives -100, which is near neither 2 nor 0, so
        // the checks fail.
        for (size_t i = 1; i < path.corners.size(); ++i)
            if (path.corners[i - 1].x < 7.5f && path.corners[i].x > 11.5f) return path.corners[i - 1].z;
        return -100.0f;
    };
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath({-2, 0, 2}, {17, 0, 2}, kAllNavAreas, path));
    EXPECT_NEAR(jumpZ(path), 2, 0.5f);
    slow->costModifier = 1000;
    rt_->Frames(1);
    ASSERT_TRUE(World().CalculatePath({-2, 0, 2}, {17, 0, 2}, kAllNavAreas, path));
    EXPECT_NEAR(jumpZ(path), 0, 0.5f);
}

TEST_F(NavCourse, AreaCostSteersPathsAroundExpensiveGround) {
    BuildCourse();
    // z runs over -0.75 +- 2.25, so from -3 to 1.5, and x from -1 to 1; the top is at -0.5 + 0.5 =
    // 0, level with the start and the goal.
    Box("Mud", {0, -0.5f, -0.75f}, {2, 1, 4.5f}, 2);  // across A except a lane at z > 1.5
    auto widest = [](const NavMeshPath& path) {
        float z = -100;
        for (const auto& c : path.corners) z = std::max(z, c.z);
        return z;
    };
    const glm::vec3 from{-4, 0, -1.5f}, to{4, 0, -1.5f};
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath(from, to, kAllNavAreas, path));
    EXPECT_LT(widest(path), -1.0f);  // straight through
    // As a factor on distance, 100 turns 2 m of mud into 200 m, against a detour by the lane of
    // only a few metres more than the straight 8 m.
    World().SetAreaCost(2, 100);
    ASSERT_TRUE(World().CalculatePath(from, to, kAllNavAreas, path));
    EXPECT_GT(widest(path), 1.2f);                                        // round by the lane
    ASSERT_TRUE(World().CalculatePath(from, to, 1 << 0 | 1 << 1, path));  // mud not allowed at all
    EXPECT_GT(widest(path), 1.2f);
}

TEST_F(NavCourse, RampLeadsUpToTheHigherPlatform) {
    BuildCourse();
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnC, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, 2.0f, 0.35f);
}

struct CarveCase {
    const char* name;
    NavObstacleShape shape;
    glm::vec3 size;
};

class NavObstacleTest : public NavCourse, public ::testing::WithParamInterface<CarveCase> {};

TEST_P(NavObstacleTest, CarvingBlocksThenFreesTheCorridor) {
    Box("Corridor", {0, -0.5f, 0}, {20, 1, 3.6f});
    // A size of zero here does not mean an empty volume: the path from x = -6 to x = 6 is expected
    // to lie on this surface.
    Surface("CorridorSurface", {0, 0, 0}, {0, 0, 0});
    const glm::vec3 left{-6, 0, 0}, right{6, 0, 0};
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath(left, right, kAllNavAreas, path));
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);

    NavMeshObstacle& wall = Obstacle({0, 0.5f, 0}, GetParam().shape, GetParam().size);
    ASSERT_TRUE(World().CalculatePath(left, right, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 0);
    // The hole keeps the agent radius clear around the obstacle.
    NavMeshHit hit;
    // 0.4 m beyond the obstacle's edge: 0.5 + 0.4 = 0.9 for the box, 1.8 + 0.4 = 2.2 for the
    // cylinder. Nothing may be found within 0.05 m of that point, but 0.4 m further out there must
    // be ground within 0.3 m.
    const float reach = GetParam().size.x * 0.5f + 0.4f;
    EXPECT_FALSE(World().SamplePosition({reach, 0.2f, 0}, hit, 0.05f, kAllNavAreas));
    EXPECT_TRUE(World().SamplePosition({reach + 0.4f, 0.2f, 0}, hit, 0.3f, kAllNavAreas));

    wall.SetEnabled(false);
    ASSERT_TRUE(World().CalculatePath(left, right, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);

    wall.SetEnabled(true);
    ASSERT_TRUE(World().CalculatePath(left, right, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    wall.GetTransform().SetPosition({0, 0.5f, 30});  // moved off the corridor, noticed at the next update
    rt_->Frames(1);
    ASSERT_TRUE(World().CalculatePath(left, right, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

INSTANTIATE_TEST_SUITE_P(Shapes, NavObstacleTest,
                         ::testing::Values(CarveCase{"Box", NavObstacleShape::Box, {1, 2, 5}},
                                           CarveCase{
                                               "Cylinder", NavObstacleShape::Cylinder, {3.6f, 2, 3.6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavCourse, BakeIsCachedByItsInputs) {
    BuildCourse();
    World().Flush();
    ASSERT_GT(surfaceA_->TileCount(), 0);
    EXPECT_FALSE(surfaceA_->LoadedFromCache());
    const int tiles = surfaceA_->TileCount();
    NavMeshPath cold;
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, cold));

    // The same course in a new runtime gives the same inputs, so the bake is expected from the
    // cache. The log is captured before the course is built, or the message would be missed.
    NewRuntime();
    LogCapture log;
    BuildCourse();
    World().Flush();
    EXPECT_TRUE(surfaceA_->LoadedFromCache());
    EXPECT_EQ(surfaceA_->TileCount(), tiles);
    EXPECT_TRUE(log.Contains("loaded from cache"));
    NavMeshPath warm;
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, warm));
    ASSERT_EQ(warm.corners.size(), cold.corners.size());
    for (size_t i = 0; i < cold.corners.size(); ++i)
        EXPECT_LT(glm::distance(warm.corners[i], cold.corners[i]), 1e-4f);

    // Changed input: a new bake.
    NewRuntime();
    BuildCourse();
    // Moving a link's end is enough to change surface A's inputs; it is done before Flush so that
    // the bake sees it.
    link_->endPoint = {13, 0, 1};
    World().Flush();
    EXPECT_FALSE(surfaceA_->LoadedFromCache());
}

TEST_F(NavCourse, BakeAgainPicksUpMovedSources) {
    BuildCourse();
    GameObject& step = Box("Step", {0, -0.5f, 5}, {4, 1, 3});  // x -2..2, z 3.5..6.5: inside A's bounds
    NavMeshHit hit;
    ASSERT_TRUE(World().SamplePosition({0, 0, 5}, hit, 0.5f, kAllNavAreas));
    step.GetTransform().SetPosition({0, 0.5f, 5});  // raised by a metre
    rt_->Frames(1);
    // Until Bake is called the old mesh goes on answering: a height of -0.1 to 0.5 passes and the
    // step's new top at 0.5 + 0.5 = 1 does not. A failed sample counts as -1 and fails too.
    EXPECT_NEAR(World().SamplePosition({0, 0, 5}, hit, 2, kAllNavAreas) ? hit.position.y : -1, 0.2f, 0.3f);
    surfaceA_->Bake();
    ASSERT_TRUE(World().SamplePosition({0, 1, 5}, hit, 1, kAllNavAreas));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.35f);
    NavMeshPath path;
    EXPECT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));  // the rest is as before
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST_F(NavCourse, DamagedCacheFilesAreRebaked) {
    BuildCourse();
    World().Flush();
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(NavMeshCache::Folder())) {
        const auto size = std::filesystem::file_size(entry.path());
        std::fstream f(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both reading and writing keeps the content, so three bytes in the middle are
        // overwritten and the file's length stays the same; the damage can't be noticed by size.
        f.seekp(static_cast<std::streamoff>(size / 2));
        f.put('\x5a').put('\x5a').put('\x5a');
        ++damaged;
    }
    ASSERT_GT(damaged, 0);
    NewRuntime();
    BuildCourse();
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_FALSE(surfaceA_->LoadedFromCache());
}

TEST_F(NavCourse, EmptySurfaceLogsOnceAndAnswersNothing) {
    LogCapture log;
    Box("FarAway", {100, 0, 100}, {2, 1, 2});
    NavMeshSurface& empty = Surface("Empty", {0, 0, 0}, {10, 10, 10});
    // Several frames run so that a message repeated on each update would be counted more than
    // once.
    rt_->Frames(3);
    EXPECT_EQ(log.Count("nothing to bake"), 1);
    EXPECT_EQ(empty.TileCount(), 0);
    NavMeshHit hit;
    EXPECT_FALSE(World().SamplePosition({0, 0, 0}, hit, 5, kAllNavAreas));
    EXPECT_TRUE(navtest::Finite(hit.position));
    NavMeshPath path;
    EXPECT_FALSE(World().CalculatePath({0, 0, 0}, {1, 0, 1}, kAllNavAreas, path));
}

TEST_F(NavCourse, LinkWithBothEndsOffTheMeshLogsOnceAndIsHarmless) {
    BuildCourse();
    LogCapture log;
    GameObject& go = GameObject::Create("NowhereLink");
    auto* stray = go.AddComponent<NavMeshLink>();
    stray->startPoint = {3, 5, 2};  // in the air above A
    stray->endPoint = {4, 5, -30};  // nowhere
    rt_->Frames(3);
    EXPECT_EQ(log.Count("neither end is on the navigation mesh"), 1);
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath(kOnA, kOnB, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST_F(NavCourse, DebugDrawShowsMeshAndLinks) {
    BuildCourse();
    World().Flush();
    int lines = 0, linkLines = 0;
    World().DrawDebug([&](const glm::vec3& a, const glm::vec3& b, const Color&) {
        ++lines;
        // The link is drawn as one segment from its start to its end, so exactly one line may span
        // the gap.
        if (a.x < 7.5f && b.x > 11.5f) ++linkLines;
        EXPECT_TRUE(navtest::Finite(a) && navtest::Finite(b));
    });
    EXPECT_GT(lines, 10);
    EXPECT_EQ(linkLines, 1);
}

}  // namespace
}  // namespace engine
