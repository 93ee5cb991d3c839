/*
 * Drives a CharacterController against boxes, slopes and meshes and checks where it ends up,
 * whether it counts as grounded and which collision flags Move returned. Tests build geometry with
 * the fixture's helpers, then move the controller through Walk, which keeps the vertical speed in
 * vy between calls, or by calling Move directly. Penetrates checks the result with a separate
 * overlap query. Where Walk runs in a table of cases, vy is reset and the used controller switched
 * off between them.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60;

class PhysicsCharacterControllerTest : public PhysicsFixture {
protected:
    void SetUp() override { Box("Ground", {0, -0.5f, 0}, {60, 1, 60}); }

    // Walks like the player does: gravity, pressed onto the ground while grounded.
    void Walk(CharacterController& cc, glm::vec3 velocity, int frames, int* groundedFrames = nullptr,
              uint32_t* flags = nullptr) {
        for (int i = 0; i < frames; ++i) {
            // Resting on the ground, the speed is held at -1, which pushes down about 0.017 per
            // frame so contact is found again without gravity piling up. In the air each frame
            // adds -20/60, about -0.33. An upward vy is not reset while grounded, so a jump can
            // start.
            vy = cc.IsGrounded() && vy < 0 ? -1.0f : vy - 20 * kDt;
            uint32_t f = cc.Move(glm::vec3(velocity.x, vy, velocity.z) * kDt);
            // Flags add up over the frames and the caller's value is not cleared first, so it must
            // start at 0; the same goes for groundedFrames.
            if (flags) *flags |= f;
            if (groundedFrames && cc.IsGrounded()) ++*groundedFrames;
        }
    }
    float Feet(const CharacterController& cc) const { return cc.GetTransform().Position().y; }
    // True when a capsule slightly thinner than the controller's overlaps any solid.
    bool Penetrates(const CharacterController& cc) const {
        glm::vec3 c = cc.WorldCenter();
        // Distance from the centre to either end sphere's centre: 2 high with radius 0.5 gives
        // 0.5.
        float half = cc.Height() * 0.5f - cc.Radius();
        // The 0.005 taken off the radius keeps mere contact from counting as overlap. The
        // controller's own layer is masked out, or the check could find its own capsule; other
        // controllers on that layer are not seen either.
        return Physics::CheckCapsule(c - glm::vec3(0, half, 0), c + glm::vec3(0, half, 0),
                                     cc.Radius() - 0.005f, ~(1 << cc.GetGameObject().Layer()),
                                     QueryTriggers::Ignore);
    }
    float vy = 0;
};

TEST_F(PhysicsCharacterControllerTest, SettlesOnFlatGroundAtSkinWidthAndStaysGrounded) {
    auto& cc = Controller({0, 0.5f, 0});
    Walk(cc, {0, 0, 0}, 30);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(Feet(cc), cc.SkinWidth(), 0.005f);
    int grounded = 0;
    uint32_t flags = 0;
    Walk(cc, {4, 0, 3}, 120, &grounded, &flags);
    EXPECT_EQ(grounded, 120);
    EXPECT_TRUE(flags & kCollisionBelow);
    EXPECT_FALSE(flags & kCollisionSides);
    EXPECT_NEAR(cc.GetTransform().Position().x, 8, 0.05f);
    EXPECT_NEAR(Feet(cc), cc.SkinWidth(), 0.005f);
}

TEST_F(PhysicsCharacterControllerTest, SlidesAlongWallsWithoutPenetrating) {
    Box("Wall", {0, 2, 3}, {20, 4, 1});  // near face z = 2.5
    auto& cc = Controller({0, 0.02f, 0});
    uint32_t flags = 0;
    for (int i = 0; i < 90; ++i) {
        // One frame per call, so overlap is checked after each move and not just at the end. 40
        // frames press into the wall, then 50 run mostly along it; unhindered, x would reach 2 + 5
        // = 7.
        Walk(cc, {i < 40 ? 3.0f : 6.0f, 0, i < 40 ? 6.0f : 2.0f}, 1, nullptr,
             &flags);  // then at a shallow angle
        ASSERT_FALSE(Penetrates(cc)) << "frame " << i;
    }
    EXPECT_TRUE(flags & kCollisionSides);
    glm::vec3 p = cc.GetTransform().Position();
    EXPECT_NEAR(p.z, 2.5f - 0.5f - cc.SkinWidth(), 0.003f) << "the skin width is kept";
    EXPECT_GT(p.x, 4) << "slid along the wall";
    // Straight into a corner: stays put, never through.
    Box("Side", {9.5f, 2, 0}, {1, 4, 20});  // near face x = 9
    for (int i = 0; i < 60; ++i) {
        // Asks for 8 on each axis within the second, far beyond the room left, so both walls push
        // back at once.
        Walk(cc, {8, 0, 8}, 1);
        ASSERT_FALSE(Penetrates(cc));
    }
    EXPECT_NEAR(cc.GetTransform().Position().x, 9 - 0.5f - cc.SkinWidth(), 0.003f);
    EXPECT_NEAR(cc.GetTransform().Position().z, 2.5f - 0.5f - cc.SkinWidth(), 0.003f);
}

TEST_F(PhysicsCharacterControllerTest, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float height, offset;
        bool climbs;
    } cases[] = {{0.3f, 0.4f, true}, {0.5f, 0.4f, false}, {0.1f, 0.3f, true}, {0.35f, 0.3f, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.height << " offset " << c.offset);
        // Stands on the ground with z from 2 to 8, so the 4.5 walked in 90 frames ends on top of
        // the step and not past it.
        Box("Step", {x, c.height * 0.5f, 5}, {2, c.height, 6});  // front face z = 2
        auto& cc = Controller({x, 0.02f, 0});
        cc.SetStepOffset(c.offset);
        vy = 0;
        Walk(cc, {0, 0, 3}, 90);
        glm::vec3 p = cc.GetTransform().Position();
        if (c.climbs) {
            EXPECT_GT(p.z, 3);
            EXPECT_NEAR(p.y, c.height + cc.SkinWidth(), 0.01f);
            EXPECT_TRUE(cc.IsGrounded());
        } else {
            EXPECT_LT(p.z, 1.6f) << "the capsule's round bottom may lean over the edge, no more";
            EXPECT_NEAR(p.y, cc.SkinWidth(), 0.01f);
        }
        EXPECT_FALSE(Penetrates(cc));
        cc.GetGameObject().SetActive(false);
        x += 6;
    }
}

TEST_F(PhysicsCharacterControllerTest, WalksSlopesUnderTheLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20, true}, {40, true}, {50, false}, {70, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        float a = glm::radians(c.degrees);
        // The slab is 20 long, so a top centre 10 up the slope puts the lower edge at y = 0, z = 2
        // for each angle; at 20 degrees the centre is at y 3.42, z 11.40.
        auto& ramp = Ramp({x, std::sin(a) * 10, 2 + std::cos(a) * 10}, c.degrees);
        ramp.GetTransform().SetPosition(ramp.GetTransform().Position());
        auto& cc = Controller({x, 0.02f, 0});
        vy = 0;
        int grounded = 0;
        Walk(cc, {0, 0, 3}, 120, &grounded);
        glm::vec3 p = cc.GetTransform().Position();
        if (c.climbs) {
            EXPECT_GT(p.y, 1.0f);
            EXPECT_GT(grounded, 110);
        } else {
            EXPECT_LT(p.y, 0.3f);
            EXPECT_LT(p.z, 2.2f);
        }
        EXPECT_FALSE(Penetrates(cc));
        cc.GetGameObject().SetActive(false);
        x += 8;
    }
}

TEST_F(PhysicsCharacterControllerTest, SlidesDownSlopesOverTheLimit) {
    float a = glm::radians(60.0f);
    Ramp({0, std::sin(a) * 10, 2 + std::cos(a) * 10}, 60);
    // The lower end sphere's centre is then 0.518 from the slope, so the capsule of radius 0.5
    // starts just clear of it.
    auto& cc = Controller({0, 4, 4});  // above the slope at z = 4 (surface y ≈ 3.46)
    // The first 20 frames let it land, so that y0 is taken on the slope and the later drop is
    // sliding, not falling.
    Walk(cc, {0, 0, 0}, 20);
    float y0 = Feet(cc);
    Walk(cc, {0, 0, 0}, 60);
    EXPECT_LT(Feet(cc), y0 - 0.5f);
    EXPECT_FALSE(Penetrates(cc));
}

TEST_F(PhysicsCharacterControllerTest, CeilingsStopAJump) {
    Box("Ceiling", {0, 3, 0}, {10, 1, 10});  // bottom at 2.5
    auto& cc = Controller({0, 0.02f, 0});
    Walk(cc, {0, 0, 0}, 5);
    uint32_t flags = 0;
    vy = 10;
    // vy is not cut on contact: it falls from 10 to about 0.33 at the last move, so all 30 moves
    // push up, against headroom of about 0.5.
    for (int i = 0; i < 30; ++i) {
        flags |= cc.Move({0, vy * kDt, 0});
        vy -= 20 * kDt;
        ASSERT_LE(Feet(cc) + 2, 2.5f - cc.SkinWidth() + 0.002f);
    }
    EXPECT_TRUE(flags & kCollisionAbove);
}

TEST_F(PhysicsCharacterControllerTest, FastFallsNeverTunnelThroughThinFloors) {
    auto& deck = GameObject::Create("Deck");
    deck.GetTransform().SetPosition({20, 5, 0});
    deck.AddComponent<MeshCollider>()->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}},
                                               {0, 2, 1, 0, 3, 2});
    Box("Plate", {10, 5, 0}, {4, 0.1f, 4});  // top at 5.05
    struct Case {
        float x, radius, speed, top;
    } cases[] = {{10, 0.5f, 60, 5.05f}, {10, 0.15f, 60, 5.05f}, {10, 0.15f, 600, 5.05f}, {20, 0.5f, 60, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " r " << c.radius << " at " << c.speed << " u/s");
        auto& cc = Controller({c.x, 30, 0}, c.radius, 2 * c.radius + 0.2f);
        // One move covers 1 unit at speed 60 and 10 at speed 600, against a plate 0.1 thick and a
        // deck with no thickness, so testing just the end position could miss them.
        for (int i = 0; i < 60; ++i) cc.Move({0, -c.speed * kDt, 0});
        EXPECT_NEAR(Feet(cc), c.top + cc.SkinWidth(), 0.01f);
        EXPECT_TRUE(cc.IsGrounded());
        cc.GetGameObject().SetActive(false);
    }
}

TEST_F(PhysicsCharacterControllerTest, RidesAMovingRotatingPlatform) {
    auto& platform = Box("Platform", {0, 5, 0}, {6, 0.5f, 6});  // top at 5.25
    auto& cc = Controller({1.5f, 5.3f, 0});
    cc.GetTransform().SetParent(&platform.GetTransform());
    Walk(cc, {0, 0, 0}, 10);
    ASSERT_TRUE(cc.IsGrounded());
    glm::vec3 local = cc.GetTransform().LocalPosition();
    for (int i = 0; i < 120; ++i) {
        // The platform moves before the controller in each frame and ends 4.8 along x and 1.2 up,
        // having turned all the while.
        Transform& t = platform.GetTransform();
        t.SetPosition(t.Position() + glm::vec3(0.04f, 0.01f, 0));
        t.Rotate({0, 1.5f, 0});
        Walk(cc, {0, 0, 0}, 1);
        ASSERT_TRUE(cc.IsGrounded()) << "frame " << i;
    }
    glm::vec3 expected = platform.GetTransform().TransformPoint(local);
    EXPECT_NEAR(glm::distance(cc.GetTransform().Position(), expected), 0, 0.03f);
    EXPECT_FALSE(Penetrates(cc));
}

TEST_F(PhysicsCharacterControllerTest, PositionWrittenWhileDisabledIsATeleport) {
    Box("Wall", {0, 2, 5}, {4, 4, 1});
    auto& cc = Controller({0, 0.02f, 0});
    Walk(cc, {0, 0, 0}, 3);
    cc.SetEnabled(false);
    LogCapture log;
    EXPECT_EQ(cc.Move({0, 0, 1}), kCollisionNone);
    EXPECT_EQ(cc.GetTransform().Position().z, 0) << "a disabled controller does not move";
    cc.GetTransform().SetPosition({0, 0.02f, 10});  // beyond the wall
    cc.SetEnabled(true);
    Walk(cc, {0, 0, 0}, 3);
    EXPECT_NEAR(cc.GetTransform().Position().z, 10, 1e-4f) << "no sweep from the old place through the wall";
    RaycastHit hit;
    // The ray comes from z = 20, so the capsule at 10 is met before the wall's far face at 5.5; a
    // capsule left at the old place would yield the wall.
    ASSERT_TRUE(Physics::Raycast({0, 1, 20}, {0, 0, -1}, 20, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &cc.GetGameObject())
        << "casts see the capsule at its new place";
}

TEST_F(PhysicsCharacterControllerTest, RadiusChangeAtRunTimeRecoversFromTheWall) {
    Box("Wall", {0, 2, 3}, {20, 4, 1});  // near face z = 2.5
    auto& cc = Controller({0, 0.02f, 0});
    Walk(cc, {0, 0, 6}, 60);
    ASSERT_NEAR(cc.GetTransform().Position().z, 2 - cc.SkinWidth(), 0.01f);
    cc.SetRadius(0.8f);  // now 0.3 into the wall
    EXPECT_TRUE(Penetrates(cc));
    // No sideways speed, so leaving the wall is the work of Move itself.
    Walk(cc, {0, 0, 0}, 2);
    EXPECT_FALSE(Penetrates(cc));
    EXPECT_LE(cc.GetTransform().Position().z, 2.5f - 0.8f + 0.002f);
    EXPECT_TRUE(cc.IsGrounded());
    cc.SetRadius(0.3f);
    Walk(cc, {0, 0, 6}, 30);
    EXPECT_NEAR(cc.GetTransform().Position().z, 2.5f - 0.3f - cc.SkinWidth(), 0.01f);
}

TEST_F(PhysicsCharacterControllerTest, RefusesBadInputWithOneLogLine) {
    auto& cc = Controller({0, 0.02f, 0});
    Walk(cc, {0, 0, 0}, 3);
    glm::vec3 before = cc.GetTransform().Position();
    LogCapture log;
    EXPECT_EQ(cc.Move({NAN, 0, 0}), kCollisionNone);
    EXPECT_EQ(cc.Move({0, INFINITY, 0}), kCollisionNone);
    EXPECT_EQ(log.Count("non-finite move"), 2);
    EXPECT_EQ(cc.GetTransform().Position(), before);
    log.Clear();
    cc.SetSkinWidth(NAN);
    cc.SetStepOffset(-0.1f);
    EXPECT_EQ(log.Count("Player"), 2);
    // A bad skin width or step offset is refused and the earlier value stays.
    EXPECT_FLOAT_EQ(cc.SkinWidth(), 0.02f);
    EXPECT_FLOAT_EQ(cc.StepOffset(), 0.3f);
    log.Clear();
    // A bad radius is treated differently: the controller leaves the world, and Move does nothing
    // while it is out.
    cc.SetRadius(-1);
    EXPECT_EQ(log.Count("Player"), 1);
    EXPECT_FALSE(cc.InWorld());
    EXPECT_EQ(cc.Move({0, 0, 1}), kCollisionNone);
    EXPECT_EQ(cc.GetTransform().Position(), before);
}

// Random moves, from creeping to very fast, among turned boxes, a mesh and walls: the capsule
// must never end a move inside anything, and its position must stay finite.
TEST_F(PhysicsCharacterControllerTest, RandomMovesNeverPenetrateOrGoNonFinite) {
    Random rng(5);
    for (int i = 0; i < 40; ++i) {
        glm::vec3 size(rng.Range(0.3f, 3.0f), rng.Range(0.1f, 2.0f), rng.Range(0.3f, 3.0f));
        auto& b =
            Box("Clutter", {rng.Range(-8.0f, 8.0f), rng.Range(0.0f, 3.0f), rng.Range(-8.0f, 8.0f)}, size);
        b.GetTransform().SetEulerAngles(
            {rng.Range(-40.0f, 40.0f), rng.Range(0.0f, 360.0f), rng.Range(-40.0f, 40.0f)});
    }
    // The inner faces are at 9.5, and the walls overlap at the corners so no gap is left to slip
    // through.
    for (float x : {-10.0f, 10.0f}) Box("Side", {x, 3, 0}, {1, 6, 21});
    for (float z : {-10.0f, 10.0f}) Box("End", {0, 3, z}, {21, 6, 1});
    auto& cc = Controller({0, 8, 0}, 0.4f, 1.8f);
    for (int i = 0; i < 600; ++i) {
        // Every 50th move may go over 3 units per axis, longer than the side of any clutter box,
        // while the others stay within 0.2 per axis.
        float speed = i % 50 == 0 ? 200.0f : rng.Range(0.0f, 12.0f);
        glm::vec3 v(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 0.6f), rng.Range(-1.0f, 1.0f));
        cc.Move(v * speed * kDt);
        glm::vec3 p = cc.GetTransform().Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "move " << i;
        ASSERT_FALSE(Penetrates(cc)) << "move " << i << " at " << p.x << ", " << p.y << ", " << p.z;
        // The walls' centre lines cross 14.14 from the middle, so beyond 14.2 the capsule has got
        // out.
        ASSERT_LT(glm::length(glm::vec2(p.x, p.z)), 14.2f) << "left the walled room";
        ASSERT_GT(p.y, -0.01f) << "fell through the ground";
    }
}

}  // namespace
}  // namespace physics_test
