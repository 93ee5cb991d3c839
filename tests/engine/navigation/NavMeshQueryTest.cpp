/*
 * Checks the static NavMesh queries on the shared course: nearest point, nearest edge,
 * straight-line ray and random point. Failure is tested as closely as success, since callers may
 * read the result either way and must find finite numbers in it.
 */
#include <gtest/gtest.h>

#include "NavTestCourse.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {

using navtest::Finite;
using navtest::NavCourse;

TEST_F(NavCourse, SamplePositionFindsGroundNearAndFailsFar) {
    BuildCourse();
    // Bit n of the mask admits area n. The point at x = 9.5 is about 3 from either mesh edge, near
    // 6.5 and 12.5, so a distance of 1 finds nothing.
    struct Case {
        glm::vec3 point;
        float maxDistance;
        int mask;
        bool found;
    } cases[] = {
        {{0, 0.5f, 0}, 1, kAllNavAreas, true},  {{0, 50, 0}, 5, kAllNavAreas, false},  // far above the course
        {{9.5f, 0, 0}, 1, kAllNavAreas, false},  // over the gap, too far from either edge
        {{17, 0, 0}, 1, 1 << 1, true},           // B is area 1
        {{17, 0, 0}, 1, 1 << 0, false},         {{0, 0, 0}, -1, kAllNavAreas, false},  // nonsense distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " d=" << c.maxDistance);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask), c.found);
        // The flag in the result must agree with the return value, on a miss too.
        EXPECT_EQ(hit.hit, c.found);
        EXPECT_TRUE(Finite(hit.position));
        if (c.found) {
            EXPECT_NEAR(hit.position.y, 0, 0.35f);
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_EQ(hit.area, c.point.x > 10 ? 1 : 0);
        }
    }
}

TEST_F(NavCourse, ClosestEdgeAndRaycastStopAtTheBoundary) {
    BuildCourse();
    NavMeshHit edge;
    ASSERT_TRUE(NavMesh::FindClosestEdge({6, 0, 0}, edge, kAllNavAreas));
    EXPECT_NEAR(edge.position.x, 6.5f, 0.35f);  // A's end, pulled in by the agent radius
    EXPECT_NEAR(edge.distance, 0.5f, 0.35f);
    EXPECT_LT(edge.normal.x, -0.9f);  // points back into A

    NavMeshHit ray;
    // True means that the ray was blocked, not that it arrived. A clear ray returns false and
    // reports its end point as the position.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {10, 0, 0}, ray, kAllNavAreas));  // the gap stops it
    EXPECT_TRUE(ray.hit);
    EXPECT_NEAR(ray.position.x, 6.5f, 0.35f);
    EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {4, 0, 1}, ray, kAllNavAreas));
    EXPECT_FALSE(ray.hit);
    EXPECT_NEAR(ray.position.x, 4, 1e-3f);
}

TEST_F(NavCourse, RandomPointsStayWithinTheRadius) {
    BuildCourse();
    const glm::vec3 centre{0, 0, 0};
    for (float radius : {0.5f, 2.0f, 6.0f}) {
        // One random point proves little, so each radius is tried fifty times. Height is bounded
        // by the radius as well, and the point must lie on the mesh.
        for (int i = 0; i < 50; ++i) {
            glm::vec3 p;
            ASSERT_TRUE(NavMesh::RandomPoint(centre, radius, kAllNavAreas, p)) << radius;
            EXPECT_LE(navtest::Flat(p, centre), radius + 1e-3f);
            EXPECT_LE(std::abs(p.y - centre.y), radius + 1e-3f);
            NavMeshHit hit;
            EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.1f, kAllNavAreas));
        }
    }
    glm::vec3 p;
    EXPECT_FALSE(NavMesh::RandomPoint({0, 40, 0}, 3, kAllNavAreas, p));
    EXPECT_TRUE(Finite(p));
}

}  // namespace
}  // namespace engine
