/*
 * Runs rigid bodies against the physics world that PhysicsFixture supplies and compares where they
 * end up with hand-worked mechanics. Each test builds boxes above a shared ground, applies forces,
 * velocities or transform moves, steps the world, then reads position and velocity back. Changes
 * made between steps show up after the next step, so the checks come after stepping.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using namespace engine;

class PhysicsRigidbodyTest : public PhysicsFixture {
protected:
    // The ground is 1 thick and centred at y = -0.5, so its top is at y = 0 and a unit crate rests
    // with its centre at 0.5.
    void SetUp() override { Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    Rigidbody& Crate(glm::vec3 p) {
        auto& go = Box("Crate", p, {1, 1, 1});
        return *go.AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsRigidbodyTest, ImpulseUpLiftsAndGravityBringsItBack) {
    Rigidbody& rb = Crate({0, 0.5f, 0});
    world.Step(30, 0.02);
    float rest = rb.GetTransform().Position().y;
    ASSERT_NEAR(rest, 0.5f, 0.05f);
    rb.AddForce({0, 5, 0}, ForceMode::Impulse);
    float peak = rest;
    for (int i = 0; i < 100; ++i) {
        world.Step(1, 0.02);
        peak = std::max(peak, rb.GetTransform().Position().y);
    }
    // The rise is v²/2g with v = 5, which takes the crate's mass as 1: 25 / 19.62 is about 1.27.
    EXPECT_NEAR(peak - rest, 25 / (2 * 9.81f), 0.15f);
    EXPECT_NEAR(rb.GetTransform().Position().y, rest, 0.05f);
    EXPECT_NEAR(glm::length(rb.Velocity()), 0, 0.05f);
}

TEST_F(PhysicsRigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        // Speed along z after one 0.02 step, for an input of 2 on a mass of 2. Force gives 2 / 2 *
        // 0.02 = 0.02 and Acceleration skips the mass, 2 * 0.02 = 0.04. Impulse gives 2 / 2 = 1,
        // and VelocityChange gives the full 2.
        float expected;
    } cases[] = {{ForceMode::Force, 0.02f},
                 {ForceMode::Acceleration, 0.04f},
                 {ForceMode::Impulse, 1},
                 {ForceMode::VelocityChange, 2}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& rb = Crate({x, 5, 0});
        rb.SetMass(2);
        rb.SetUseGravity(false);
        rb.AddForce({0, 0, 2}, c.mode);
        FixedSteps();
        EXPECT_NEAR(rb.Velocity().z, c.expected, 1e-3f);
        EXPECT_NEAR(rb.Velocity().y, 0, 1e-4f);
        // Earlier crates stay in the world, so each new one starts 3 further along to keep clear
        // of them.
        x += 3;
    }
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyPushesDynamicOne) {
    Rigidbody& crate = Crate({0, 0.5f, 0});
    auto& pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    pusher.AddComponent<Rigidbody>()->SetKinematic(true);
    world.Step(10, 0.02);
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.05 add up to 3, taking the pusher from x = -2 to 1.
        pusher.GetTransform().Translate({0.05f, 0, 0});
        world.Step(1, 0.02);
    }
    EXPECT_GT(crate.GetTransform().Position().x, 0.8f);
    EXPECT_NEAR(pusher.GetTransform().Position().x, 1, 1e-4f)
        << "kinematic bodies follow their transform only";
    EXPECT_GT(crate.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f)
        << "not overlapping";
}

TEST_F(PhysicsRigidbodyTest, FrozenAxesStayPut) {
    Rigidbody& rb = Crate({0, 3, 0});
    rb.SetConstraints(kFreezePositionY | kFreezeRotation);
    rb.SetVelocity({1, 0, 0});
    rb.AddTorque({0, 5, 0}, ForceMode::Impulse);
    world.Step(25, 0.02);
    EXPECT_NEAR(rb.GetTransform().Position().y, 3, 1e-4f);
    // Half a second at speed 1 covers about 0.5; the lower bound leaves slack for damping.
    EXPECT_GT(rb.GetTransform().Position().x, 0.3f);
    EXPECT_NEAR(glm::length(rb.AngularVelocity()), 0, 1e-4f);
}

}  // namespace
}  // namespace physics_test
