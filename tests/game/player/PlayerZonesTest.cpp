/*
 * Checks how wind zones, moving rides and footsteps act on a player that is really simulated. Each
 * test builds its scenery, activates the player, places it just above the ground and runs frames
 * before it looks at the result.
 */
#include <glm/glm.hpp>

#include "PlayerTestSupport.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/EnvironmentForceQv.h"
#include "game/player/MovingZoneQv.h"
#include "game/world/BirdMoveQv.h"

namespace player_test {
namespace {

using PlayerZonesTest = PlayerTest;

TEST_F(PlayerZonesTest, AWindZonePushesAlongItsForwardAxisAndThePushFadesOutside) {
    Floor();
    engine::GameObject& zone = Box({0, 1, 0}, {4, 3, 4}, "Untagged", true);
    zone.GetTransform().SetEulerAngles({0, 90, 0});  // forward is +x
    auto* wind = zone.AddComponent<EnvironmentForceQv>();
    wind->constForce = 30;
    wind->removePlayerGravity = true;
    player->IsActivated = true;
    // The zone spans x from -2 to 2, so the player starts inside it with 3 m left to be pushed
    // through.
    Place({-1, 0.02f, 0});
    Frames(10);
    EXPECT_GT(player->envForce.x, 1);
    EXPECT_NEAR(player->envForce.z, 0, 1e-3);
    EXPECT_GT(player->GetTransform().Position().x, -1);

    wind->constForce = 0;  // the same as leaving: nothing is added any more
    // The push is saved before it fades, so the check is relative: after one second, a push of 5
    // would have to be below 0.5.
    float pushed = player->envForce.x;
    Frames(60);
    EXPECT_LT(player->envForce.x, pushed * 0.1f);
}

TEST_F(PlayerZonesTest, ARideCarriesThePlayerAsItsChildUntilItStepsOff) {
    engine::GameObject& managers = engine::GameObject::Create("Gameplay");
    auto* gameplay = managers.AddComponent<GameplayManagerQv>();
    gameplay->player = engine::Ref<PlayerQv>(player);
    gameplay->ResetPlayerParent();
    engine::GameObject& raft = Box({0, -0.5f, 0}, {4, 1, 4});
    engine::GameObject& deck = Box({0, 1, 0}, {4, 2, 4}, "Untagged", true);
    // The deck is a trigger filling the 2 m above the raft. As the raft's child it moves along,
    // and so does a player parented to it.
    deck.GetTransform().SetParent(&raft.GetTransform());
    engine::Transform& home = engine::GameObject::Create("Home").GetTransform();
    engine::Transform& far = engine::GameObject::Create("Far").GetTransform();
    home.SetPosition({0, -0.5f, 0});
    // Only z differs from home, where the raft already stands, so the ride is a level 3 m.
    far.SetPosition({0, -0.5f, 3});
    auto* bird = raft.AddComponent<BirdMoveQv>();
    bird->points = {engine::Ref<engine::Transform>(&home), engine::Ref<engine::Transform>(&far)};
    bird->timeMove = 0.5f;
    deck.AddComponent<MovingZoneQv>()->birdMove = engine::Ref<BirdMoveQv>(bird);
    player->IsActivated = true;
    Place({0, 0.02f, 0});
    Frames(3);
    EXPECT_EQ(player->GetTransform().Parent(), &deck.GetTransform());
    EXPECT_TRUE(bird->tween.IsPlaying()) << "boarding sets the bird flying";

    // 40 frames are about 0.67 s, longer than the 0.5 s move, so the raft has arrived.
    Frames(40);  // the ride moves; the rider goes along
    EXPECT_NEAR(raft.GetTransform().Position().z, 3, 1e-3f);
    EXPECT_NEAR(player->GetTransform().Position().z, 3, 0.05f);

    // No frame runs before the next check, so the teleport itself has to hand the player back to
    // the gameplay object.
    player->SetPosition(glm::vec3(20, 0.02f, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(player->GetTransform().Parent(), &managers.GetTransform());
}

TEST_F(PlayerZonesTest, FootstepsKeepTheirPaceOnlyOnFootOnTheGround) {
    Floor();
    player->IsActivated = true;
    player->walkCaller.SetDelayTime(0.25f);
    Place({0, 0.02f, 0});
    Frames(3);
    // Throws away sounds from settling on the floor, so that they are not counted.
    TakePlayed();
    int steps = 0;
    for (int i = 0; i < 60; ++i) {  // 1 s of running
        player->OnChangeMovementInput({0, 1});
        Frames(1);
        for (auto& clip : TakePlayed()) steps += clip == stepClip;
    }
    // One second at a 0.25 s delay gives about 4 steps; one either way is allowed for where the
    // timer stood at the start.
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 5);

    // An empty vehicle record is enough, since it only has to be non-null. No earlier step can
    // leak into this count, as the loop above emptied the players after its last frame.
    graphic->CurrentVehicle = std::make_shared<VehicleDataZ>();  // riding: no steps
    steps = 0;
    for (int i = 0; i < 60; ++i) {
        player->OnChangeMovementInput({0, 1});
        Frames(1);
        for (auto& clip : TakePlayed()) steps += clip == stepClip;
    }
    EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace player_test
