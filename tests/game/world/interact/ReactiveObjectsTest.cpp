#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/interact/ChestBombItemQv.h"
#include "game/world/interact/DoorTriggerQv.h"
#include "game/world/interact/GlassQv.h"
#include "game/world/interact/InteractTestSupport.h"
#include "game/world/interact/SpringBombQv.h"

namespace interact_test {
namespace {

class ReactiveTest : public InteractTest {
public:
    GlassQv* Glass() {
        engine::GameObject& go = engine::GameObject::Create("Glass");
        go.SetActive(false);
        go.AddComponent<engine::BoxCollider>()->SetSize({2, 0.1f, 2});
        auto* r = go.AddComponent<engine::MeshRenderer>();
        r->primitive = "box";
        r->materials = {shared};
        auto* g = go.AddComponent<GlassQv>();
        g->timeFade = 0.3f;
        g->timeRegen = 1;
        go.SetActive(true);
        return g;
    }
    static float Alpha(GlassQv& g) { return g._renderer->GetMaterial()->color.a; }

    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
};

// Glass: a landing fades it and it breaks once, however often it is landed on meanwhile; it is
// whole again timeRegen later; a revive during the fade keeps it whole for good (the finished
// fade does not break the restored pane). Panes fade on their own materials.
TEST_F(ReactiveTest, GlassBreaksOnceAndARevivedPlayerFindsItWhole) {
    GlassQv* glass = Glass();
    GlassQv* other = Glass();
    glass->OnPlayerLanded(*player);
    Seconds(0.15);
    glass->OnPlayerStanding(*player);
    EXPECT_LT(Alpha(*glass), 0.9f);
    EXPECT_FLOAT_EQ(Alpha(*other), 1) << "the other pane keeps its colour";
    EXPECT_FLOAT_EQ(shared->color.a, 1);
    Seconds(0.2);
    EXPECT_FALSE(glass->GetGameObject().ActiveSelf()) << "broken: the pane and its collider are gone";
    glass->OnPlayerLanded(*player);  // nothing while broken
    Seconds(1.05);
    EXPECT_TRUE(glass->GetGameObject().ActiveSelf());
    EXPECT_FALSE(glass->IsBroken());
    EXPECT_FLOAT_EQ(Alpha(*glass), 1);

    other->OnPlayerLanded(*player);
    Seconds(0.15);
    player->Die();
    player->Revive();
    Seconds(0.5);
    EXPECT_TRUE(other->GetGameObject().ActiveSelf()) << "the fade cut by the revive breaks nothing";
    EXPECT_FALSE(other->IsBroken());
    EXPECT_FLOAT_EQ(Alpha(*other), 1);
}

// Springs throw the player up; the spring bomb is gone after one throw and back on a revive.
TEST_F(ReactiveTest, SpringsLaunchAndASpringBombComesBackOnRevive) {
    engine::GameObject& go = engine::GameObject::Create("Spring");
    auto* spring = go.AddComponent<SpringQv>();
    spring->force = 14;
    EXPECT_TRUE(spring->IsSkipPlayerLanded(*player));
    spring->OnPlayerLanded(*player);
    EXPECT_NEAR(player->charVelocity.y, 14, 0.5);  // less one step of gravity

    auto* bomb = engine::GameObject::Create("SpringBomb").AddComponent<SpringBombQv>();
    bomb->force = 10;
    bomb->OnPlayerLanded(*player);
    EXPECT_NEAR(player->charVelocity.y, 10, 0.5);
    EXPECT_FALSE(bomb->GetGameObject().ActiveSelf());
    player->Die();
    player->Revive();
    EXPECT_TRUE(bomb->GetGameObject().ActiveSelf());
}

// A bomb in a chest sleeps until the chest has opened, then goes off once.
TEST_F(ReactiveTest, AChestBombWaitsForTheChestThenGoesOffOnce) {
    auto* bomb = engine::GameObject::Create("ChestBomb").AddComponent<ChestBombItemQv>();
    Frames(1);
    bomb->OnPlayerStay(*player);
    EXPECT_TRUE(player->IsAlive);
    bomb->Activate();
    bomb->OnPlayerStay(*player);
    EXPECT_FALSE(player->IsAlive);
    EXPECT_FALSE(bomb->GetGameObject().ActiveSelf());
    player->Revive();
    bomb->OnPlayerStay(*player);
    EXPECT_TRUE(player->IsAlive) << "nothing restores it";
}

// The fence the car bursts through reacts to the first car only: one throw of the planks, one
// "Check_End_Gate" 3.5 s later, one restart.
TEST_F(ReactiveTest, TheFenceBurstsOnceForTheCar) {
    engine::GameObject& fence = engine::GameObject::Create("Fence");
    fence.SetActive(false);
    auto* trigger = fence.AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    auto* door = fence.AddComponent<DoorTriggerQv>();
    engine::GameObject& plankObject = engine::GameObject::Create("Plank", &fence.GetTransform());
    plankObject.AddComponent<engine::BoxCollider>();
    auto* plank = plankObject.AddComponent<engine::Rigidbody>();
    plank->SetKinematic(true);
    engine::GameObject& blockObject = engine::GameObject::Create("Block", &fence.GetTransform());
    auto* block = blockObject.AddComponent<engine::BoxCollider>();
    door->Fences = {engine::Ref<engine::Rigidbody>(plank)};
    door->FenceCollider = engine::Ref<engine::BoxCollider>(block);
    fence.SetActive(true);
    engine::GameObject& car = engine::GameObject::Create("Car");
    car.SetTag("Car");
    auto* carCollider = car.AddComponent<engine::BoxCollider>();
    engine::GameObject& bystander = engine::GameObject::Create("Bystander");
    auto* other = bystander.AddComponent<engine::BoxCollider>();
    Frames(1);
    int restarts = 0;
    engine::Subscription counting = GameplayManagerQv::OnRestart.Subscribe([&] { ++restarts; });

    door->OnTriggerEnter(*other);
    EXPECT_FALSE(door->IsBroken());
    door->OnTriggerEnter(*carCollider);
    EXPECT_FALSE(plank->IsKinematic());
    float up = plank->Velocity().y;
    EXPECT_GT(up, 1);
    EXPECT_FALSE(block->Enabled());
    door->OnTriggerEnter(*carCollider);  // the car wobbles out and back in
    EXPECT_FLOAT_EQ(plank->Velocity().y, up) << "no second impulse";
    Seconds(3.6);
    EXPECT_EQ(CountEvents("Check_End_Gate"), 1);
    EXPECT_EQ(restarts, 1);
}

}  // namespace
}  // namespace interact_test
