// The player riding every kind of mover through a moving zone: it stays where it stands on the
// deck for a whole loop at each speed (no slide, no jitter, no fall-through), and walking off
// leaves it where it was with its own speed.
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/Time.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/MovingZoneQv.h"
#include "game/player/PlayerTestSupport.h"
#include "game/world/BirdMoveQv.h"
#include "game/world/LiftQv.h"
#include "game/world/MoveObjectQv.h"
#include "game/world/ShipQv.h"

namespace {

using player_test::PlayerTest;

// A mover built for the ride: its deck's top is at the carrier's origin; `start` sets it going
// (path movers go by themselves).
struct Ride {
    // Null until Build fills it. Points at the carrier's transform, which the scene owns, so a
    // Ride must not be used after that object is destroyed.
    engine::Transform* carrier = nullptr;
    std::function<void()> start;
    // Each branch of Build works this out from the path length and the speed it is given, plus any
    // pauses or margin, so a change to a path's points must be carried into this sum as well.
    float seconds = 0;  // a whole loop at the case's speed
};

// Fixture that can build any of the five movers. Build takes the kind and speed as arguments and
// does not call GetParam, which is why a plain TEST_F without a parameter can share the class
// under another suite name.
class RideTest : public PlayerTest, public ::testing::WithParamInterface<std::tuple<std::string, float>> {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::GameObject& managers = engine::GameObject::Create("Gameplay");
        gameplay = managers.AddComponent<GameplayManagerQv>();
        // The player is set before ResetPlayerParent is called. The step-off test later tells that
        // the rider has left the deck by its parent being this manager's transform.
        gameplay->player = engine::Ref<PlayerQv>(player);
        gameplay->ResetPlayerParent();
        player->IsActivated = true;
    }

    // Points are objects of their own with no parent, so a carrier that moves does not drag its
    // waypoints along with it.
    engine::Ref<engine::Transform> Point(glm::vec3 at) {
        engine::Transform& t = engine::GameObject::Create("Point").GetTransform();
        t.SetPosition(at);
        return engine::Ref<engine::Transform>(&t);
    }
    // The carrier at `at` with a 3 × 0.5 × 3 deck and a moving zone over it; `mover` adds the
    // mover component before the carrier wakes.
    engine::GameObject& Carrier(glm::vec3 at, const std::function<void(engine::GameObject&)>& mover) {
        engine::GameObject& root = engine::GameObject::Create("Carrier");
        // Kept inactive while it is put together, so the fields Build sets right after
        // AddComponent are in place when SetActive(true) wakes the mover.
        root.SetActive(false);
        root.GetTransform().SetPosition(at);
        engine::GameObject& deck = Box({0, 0, 0}, {3, 0.5f, 3});
        deck.GetTransform().SetParent(&root.GetTransform(), false);
        // The deck is 0.5 thick, so a centre at -0.25 puts its top at y = 0 of the carrier.
        deck.GetTransform().SetLocalPosition({0, -0.25f, 0});
        engine::GameObject& zone = Box({0, 0, 0}, {3, 2, 3}, "Untagged", true);
        // The zone is parented after the deck, which makes it child 1. The tests look it up with
        // GetChild(1), so the order of these two SetParent calls matters. At 2 high and centred on
        // y = 1 it spans 0 to 2 above the deck's top.
        zone.GetTransform().SetParent(&root.GetTransform(), false);
        zone.GetTransform().SetLocalPosition({0, 1, 0});
        zone.AddComponent<MovingZoneQv>();
        mover(root);
        root.SetActive(true);
        return root;
    }

    // Turns a kind and a speed into a mover, a way to start it and the time to watch it. The
    // strings must match those in the suite's Values list: an unknown kind falls through all
    // branches and returns a null carrier and an empty `start`, which throws when called.
    Ride Build(const std::string& kind, float speed) {
        Ride ride;
        if (kind == "platform" || kind == "elevator") {
            glm::vec3 far = kind == "platform" ? glm::vec3(8, 0, 0) : glm::vec3(0, 6, 0);
            MoveObjectQv* m = nullptr;
            ride.carrier = &Carrier({0, 0, 0}, [&](engine::GameObject& go) {
                                m = go.AddComponent<MoveObjectQv>();
                                m->points = {Point({0, 0, 0}), Point(far)};
                                m->baseSpeed = true;
                                m->timeMove = speed;
                                m->timeDelay = 0.5f;
                            }).GetTransform();
            ride.start = [] {};  // under way from the scene's start
            // There and back with a pause at each end: the platform at speed 5 takes 2 * (8 / 5 +
            // 0.5) = 4.2 s, the elevator at speed 2 takes 2 * (6 / 2 + 0.5) = 7 s.
            ride.seconds = 2 * (glm::length(far) / speed + 0.5f);
        } else if (kind == "lift") {
            LiftQv* lift = nullptr;
            auto start = Point({0, 0, 0}), top = Point({0, 8, 0});
            ride.carrier = &Carrier({0, 0, 0}, [&](engine::GameObject& go) {
                                lift = go.AddComponent<LiftQv>();
                                lift->startPos = start;
                                lift->destination = top;
                                // The lift is given a duration, not a speed, so the 8 m are
                                // divided by the speed: 4 s at speed 2. The watch time below
                                // covers this one way up plus half a second at the top.
                                lift->timeMove = 8 / speed;
                            }).GetTransform();
            ride.start = [lift] { lift->Go(); };
            ride.seconds = 8 / speed + 0.5f;
        } else if (kind == "ship") {
            ShipQv* ship = nullptr;
            ride.carrier = &Carrier({0, 0, 0}, [&](engine::GameObject& go) {
                                ship = go.AddComponent<ShipQv>();
                                // Two legs of 8 m with a right-angle corner between them, so the
                                // rider is also tested through a turn. The 16 in `seconds` is the
                                // sum of the legs.
                                ship->movePoints = {Point({0, 0, 0}), Point({0, 0, 8}), Point({8, 0, 8})};
                                ship->speed = speed;
                                ship->rotationSpeed = 3;
                            }).GetTransform();
            ride.start = [ship] { ship->Go(); };
            ride.seconds = 16 / speed + 0.5f;
        } else if (kind == "bird") {
            BirdMoveQv* bird = nullptr;
            ride.carrier = &Carrier({0, 0, 0}, [&](engine::GameObject& go) {
                                bird = go.AddComponent<BirdMoveQv>();
                                bird->points = {Point({0, 0, 0}), Point({0, 3, 10})};
                                // Also a duration: 2 s a leg at speed 5. The path climbs 3 over
                                // 10, about 10.44 m, so the average speed is slightly above the
                                // case's, and the easing makes the middle of a leg faster still.
                                // The watch time is two legs plus 0.6 s, a little more than one
                                // timeDelay.
                                bird->timeMove = 10 / speed;
                                bird->timeDelay = 0.5f;
                                bird->ease = engine::Ease::InOutSine;
                                bird->lookAtTarget = true;
                                bird->rotationSpeed = 3;
                            }).GetTransform();
            ride.start = [bird] { bird->Move(); };
            ride.seconds = 2 * 10 / speed + 0.6f;
        }
        return ride;
    }

    GameplayManagerQv* gameplay = nullptr;
};

// Measures the rider in the carrier's own space on every frame, so the carrier's travel and
// turning cancel out and only movement relative to the deck is left.
TEST_P(RideTest, TheRiderKeepsItsPlaceOnTheDeckForAWholeLoop) {
    const auto& [kind, speed] = GetParam();
    Ride ride = Build(kind, speed);
    Frames(2);
    // Off the centre on purpose of the measure: a rider standing on the pivot would show no shift
    // if the deck turned without it. The 0.02 of height is lost while it settles in the ten frames
    // below, before `offset` is taken.
    Place(ride.carrier->Position() + glm::vec3(0.6f, 0.02f, -0.4f));
    Frames(10);
    ASSERT_EQ(player->GetTransform().Parent(), ride.carrier->GetChild(1)) << "boarded";
    glm::vec3 offset = ride.carrier->InverseTransformPoint(player->GetTransform().Position());
    ride.start();
    float worst = 0, travelled = 0;
    int airborne = 0;
    glm::vec3 from = ride.carrier->Position();
    for (double end = engine::Time::GameTime() + ride.seconds; engine::Time::GameTime() < end;) {
        Frames(1);
        glm::vec3 now = ride.carrier->InverseTransformPoint(player->GetTransform().Position());
        // The largest shift of any frame is kept, so a jitter that has returned to its place by
        // the end still counts.
        worst = std::max(worst, glm::length(now - offset));
        // A maximum as well, because a mover that goes there and back may end close to where it
        // began.
        travelled = std::max(travelled, glm::length(ride.carrier->Position() - from));
        airborne += !player->isGrounded;
    }
    EXPECT_GT(travelled, 3) << "it went somewhere";
    EXPECT_LT(worst, 0.03f) << "slid or jittered on the deck";
    EXPECT_EQ(airborne, 0) << "lost the deck under its feet";
    EXPECT_EQ(player->GetTransform().Parent(), ride.carrier->GetChild(1));
}

// Five kinds by three speeds give 15 cases.
INSTANTIATE_TEST_SUITE_P(KindsAndSpeeds, RideTest,
                         ::testing::Combine(::testing::Values("platform", "elevator", "lift", "ship", "bird"),
                                            ::testing::Values(2.0f, 5.0f, 9.0f)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, float>>& info) {
                             // Names come out like "ship_5". The speed is cut to a whole number
                             // and GoogleTest needs unique names, so adding 2.5 beside 2 would
                             // clash.
                             return std::get<0>(info.param) + "_" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

using StepOffTest = RideTest;

// The player walks across the direction of travel, so the deck's speed would show up in x and its
// own in z.
TEST_F(StepOffTest, WalkingOffAMovingPlatformKeepsTheRidersPlaceAndItsOwnSpeed) {
    Ride ride = Build("platform", 5);
    Frames(2);
    Place(ride.carrier->Position() + glm::vec3(0, 0.02f, 0));
    Frames(10);
    // Walk off the far side (+z) while the deck moves along +x.
    glm::vec3 last = player->GetTransform().Position();
    bool left = false;
    // From the centre to the edge is 1.5 m, about 18 frames at a run of 5 m/s, so 60 frames leave
    // ample room.
    for (int i = 0; i < 60 && !left; ++i) {
        player->OnChangeMovementInput({0, 1});
        Frames(1);
        glm::vec3 now = player->GetTransform().Position();
        // The first frame with this parent is the hand-over. `last` still holds the position of
        // the frame before, so the distance below is that of this single step, with a limit of 11
        // / 60, about 0.18 m.
        if (player->GetTransform().Parent() == &gameplay->GetTransform()) {
            left = true;
            // No jump at the hand-over: at most one frame of the deck's and the runner's travel.
            EXPECT_LT(glm::length(now - last), (5.0f + 5.0f + 1.0f) / 60.0f);
            EXPECT_NEAR(player->charVelocity.z, 5, 1e-3f) << "its own run speed, nothing added or lost";
            EXPECT_NEAR(player->charVelocity.x, 0, 1e-3f) << "the deck's speed is not carried along";
        }
        last = now;
    }
    // The checks in the loop run only at a hand-over, so without this line a rider that stayed on
    // the deck would pass.
    EXPECT_TRUE(left);
}

}  // namespace
