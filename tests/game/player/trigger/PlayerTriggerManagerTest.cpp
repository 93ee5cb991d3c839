#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/app/WorldLoaderQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/PlayerTriggerContracts.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"
#include "support/TestWorld.h"

namespace {

// A trigger object that writes "<name>+" on enter and "<name>-" on exit, and counts stays.
class VolumeProbe : public engine::Behaviour,
                    public IPlayerEnterTriggerQv,
                    public IPlayerExitTriggerQv,
                    public IPlayerStayTriggerQv {
public:
    void OnPlayerEnter(PlayerQv& p) override {
        EXPECT_EQ(&p, expected);
        log->push_back(name + "+");
    }
    void OnPlayerExit(PlayerQv&) override { log->push_back(name + "-"); }
    void OnPlayerStay(PlayerQv& p) override {
        ++stays;
        if (onStay) onStay(p);
    }

    std::string name;
    std::vector<std::string>* log = nullptr;
    PlayerQv* expected = nullptr;
    int stays = 0;
    std::function<void(PlayerQv&)> onStay;
};

// Enter only: no stay entry may be made for it.
class EnterOnly : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void OnPlayerEnter(PlayerQv&) override { ++enters; }
    int enters = 0;
};

class PlayerTriggerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& holder = engine::GameObject::Create("PlayerHolder");
        holder.SetActive(false);  // the player only stands for the argument of the calls
        player = holder.AddComponent<PlayerQv>();

        engine::GameObject& root = engine::GameObject::Create("Player");
        controller = root.AddComponent<engine::CharacterController>();
        controller->SetCenter({0, 1, 0});  // capsule from y 0 to y 2
        manager = root.AddComponent<PlayerTriggerManagerQv>();
        manager->player = player;
        manager->stayCaller.SetDelayTime(0.1f);
        world.Step();
    }

    VolumeProbe* Volume(const std::string& name, glm::vec3 center, glm::vec3 size = glm::vec3(2)) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(center);
        AddBox(go, size);
        auto* probe = go.AddComponent<VolumeProbe>();
        probe->name = name;
        probe->log = &log;
        probe->expected = player;
        return probe;
    }
    static engine::BoxCollider* AddBox(engine::GameObject& go, glm::vec3 size,
                                       glm::vec3 center = glm::vec3(0)) {
        auto* box = go.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetCenter(center);
        box->SetTrigger(true);
        return box;
    }
    // Where the physics step sees the capsule after the next fixed step.
    void WalkTo(glm::vec3 position) {
        manager->GetTransform().SetPosition(position);
        world.Step(3);
    }
    // What the player's teleport does around the move.
    void Teleport(glm::vec3 position) {
        manager->CheckExitTrigger();
        controller->SetEnabled(false);
        manager->GetTransform().SetPosition(position);
        controller->SetEnabled(true);
        manager->CheckEnterTrigger();
    }
    // What a climb does: replay before, move by transform over several frames, replay after.
    void Climb(glm::vec3 to, int frames) {
        manager->CheckExitTrigger(to);
        glm::vec3 from = manager->GetTransform().Position();
        for (int i = 1; i <= frames; ++i) {
            manager->GetTransform().SetPosition(glm::mix(from, to, float(i) / float(frames)));
            world.Step(2);
        }
        manager->GetTransform().SetPosition(to);
        manager->CheckEnterTrigger();
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    testing_support::TestWorld world;
    PlayerQv* player = nullptr;
    engine::CharacterController* controller = nullptr;
    PlayerTriggerManagerQv* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(PlayerTriggerManagerTest, EnterCallsAtOnceAndStayFollowsAtTheStayInterval) {
    VolumeProbe* zone = Volume("A", {0, 1, 5});
    WalkTo({0, 0, 5});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+"}));
    const int atEnter = zone->stays;
    EXPECT_LE(atEnter, 1);  // at most the firing of the frame the enter came in

    world.Step(60);  // 1 s at a 0.1 s interval: about ten stays, not sixty
    EXPECT_GE(zone->stays - atEnter, 8);
    EXPECT_LE(zone->stays - atEnter, 11);

    WalkTo({0, 0, 20});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A-"}));
    const int atExit = zone->stays;
    world.Step(30);
    EXPECT_EQ(zone->stays, atExit);
    EXPECT_TRUE(manager->stayingTriggers.empty());
}

TEST_F(PlayerTriggerManagerTest, CollidersOfOneObjectShareOneVolume) {
    VolumeProbe* zone = Volume("A", {0, 1, 5}, glm::vec3(2));
    AddBox(zone->GetGameObject(), glm::vec3(2), {0, 0, 1.5f});  // overlaps the first, reaches z 7.5
    auto* enterOnly = engine::GameObject::Create("B").AddComponent<EnterOnly>();
    AddBox(enterOnly->GetGameObject(), glm::vec3(2))->GetTransform().SetPosition({0, 1, 30});

    WalkTo({0, 0, 5.8f});  // inside both boxes
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+"}));
    ASSERT_EQ(manager->stayingTriggers.size(), 1u);
    EXPECT_EQ(manager->stayingTriggers.begin()->first, zone->GetGameObject().InstanceId());

    WalkTo({0, 0, 7});  // only the second box
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(manager->stayingTriggers.size(), 1u);
    int stays = zone->stays;
    world.Step(30);
    EXPECT_GT(zone->stays, stays);  // still stayed through the box the player is in

    WalkTo({0, 0, 30});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A-"}));
    EXPECT_EQ(enterOnly->enters, 1);
    EXPECT_TRUE(manager->stayingTriggers.empty());  // an enter-only volume never stays
}

TEST_F(PlayerTriggerManagerTest, AVolumeSwitchedOffInsideIsDroppedWithoutExit) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> off;
    };
    const Case cases[] = {
        {"collider disabled",
         [](engine::GameObject& go) { go.GetComponent<engine::Collider>()->SetEnabled(false); }},
        {"object deactivated", [](engine::GameObject& go) { go.SetActive(false); }},
        {"object destroyed", [](engine::GameObject& go) { engine::GameObject::Destroy(&go); }},
    };
    float z = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeProbe* zone = Volume("A", {0, 1, z});
        WalkTo({0, 0, z});
        ASSERT_EQ(TakeLog(), (std::vector<std::string>{"A+"}));
        ASSERT_EQ(manager->stayingTriggers.size(), 1u);
        engine::Ref<VolumeProbe> ref(zone);
        const int stays = zone->stays;

        c.off(zone->GetGameObject());
        world.Step(30);
        if (ref) {
            EXPECT_EQ(ref->stays, stays);
        }
        EXPECT_TRUE(manager->stayingTriggers.empty());
        EXPECT_TRUE(TakeLog().empty());  // no exit, now or when the player walks away
        WalkTo({0, 0, z + 10});
        EXPECT_TRUE(TakeLog().empty());
        z += 20;
    }
}

TEST_F(PlayerTriggerManagerTest, AVolumeSwitchedBackOnAroundThePlayerIsEnteredAgain) {
    VolumeProbe* zone = Volume("A", {0, 1, 5});
    WalkTo({0, 0, 5});
    auto* box = zone->GetComponent<engine::Collider>();
    box->SetEnabled(false);
    world.Step(3);
    box->SetEnabled(true);
    world.Step(3);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+", "A+"}));
    EXPECT_EQ(manager->stayingTriggers.size(), 1u);
}

TEST_F(PlayerTriggerManagerTest, AVolumeSwitchedOffByAnotherStayHandlerMissesThatPass) {
    VolumeProbe* a = Volume("A", {0, 1, 5});
    VolumeProbe* b = Volume("B", {0, 1, 5.5f});
    WalkTo({0, 0, 5.2f});
    int bStaysAtOff = -1;
    a->onStay = [&](PlayerQv&) {
        if (bStaysAtOff >= 0) return;
        bStaysAtOff = b->stays;
        b->GetComponent<engine::Collider>()->SetEnabled(false);
    };
    world.Step(20);
    ASSERT_GE(bStaysAtOff, 0);
    EXPECT_EQ(b->stays, bStaysAtOff);
    EXPECT_EQ(manager->stayingTriggers.size(), 1u);
}

TEST_F(PlayerTriggerManagerTest, ATeleportFromAStayHandlerLeavesTheLoopSound) {
    // The player stands in A and B; A's stay teleports it into C. B must get its exit and no
    // further stay in that same pass, whichever order the map holds them in.
    VolumeProbe* a = Volume("A", {0, 1, 5});
    VolumeProbe* b = Volume("B", {0, 1, 5.5f});
    VolumeProbe* c = Volume("C", {0, 1, 40});
    WalkTo({0, 0, 5.2f});
    TakeLog();
    bool teleported = false;
    int bStaysAtTeleport = 0;
    a->onStay = [&](PlayerQv&) {
        if (teleported) return;
        teleported = true;
        bStaysAtTeleport = b->stays;
        Teleport({0, 0, 40});
    };
    world.Step(10);
    ASSERT_TRUE(teleported);
    std::vector<std::string> got = TakeLog();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got.back(), "C+");
    EXPECT_EQ(b->stays, bStaysAtTeleport);
    ASSERT_EQ(manager->stayingTriggers.size(), 1u);
    EXPECT_EQ(manager->stayingTriggers.count(c->GetGameObject().InstanceId()), 1u);
}

TEST_F(PlayerTriggerManagerTest, TeleportWithinOneVolumeExitsThenEntersOnce) {
    Volume("A", {0, 1, 5}, glm::vec3(6));
    WalkTo({0, 0, 4});
    TakeLog();
    Teleport({0, 0, 6});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A-", "A+"}));
    world.Step(10);  // the engine's own enter at the new place is not a second one
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(manager->stayingTriggers.size(), 1u);
}

TEST_F(PlayerTriggerManagerTest, ClimbReplaysOnlyTheVolumesItChanges) {
    // Without physics steps during the move only the replays act; with them the engine reports
    // some of the changes first, and the replays must not repeat them.
    for (int frames : {0, 4}) {
        SCOPED_TRACE(frames);
        const float z = frames * 20.0f;
        Volume("Same", {0, 1, z + 5}, glm::vec3(6, 2, 6));  // start and end of the climb
        Volume("Left", {0, 1, z + 3}, glm::vec3(1.5f));     // only at the start
        Volume("Reached", {0, 1, z + 7}, glm::vec3(1.5f));  // only at the end
        WalkTo({0, 0, z + 3});
        EXPECT_EQ(Sorted(TakeLog()), (std::vector<std::string>{"Left+", "Same+"}));

        Climb({0, 0, z + 7}, frames);
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Left-", "Reached+"}));
        EXPECT_TRUE(manager->tempOverlape.empty());
        world.Step(10);
        EXPECT_TRUE(TakeLog().empty());
        EXPECT_EQ(manager->stayingTriggers.size(), 2u);
        Teleport({0, 0, 500});
        TakeLog();
    }
}

TEST_F(PlayerTriggerManagerTest, ReplaysSkipWhatThePhysicsStepWouldNotReport) {
    // A contract on a solid collider (a floor), on a trigger the player carries itself, and on a
    // trigger whose layer the player's layer never meets.
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    floor.GetTransform().SetPosition({0, -0.4f, 0});
    auto* floorProbe = floor.AddComponent<EnterOnly>();
    engine::GameObject& carried = engine::GameObject::Create("Reach", &manager->GetTransform());
    AddBox(carried, glm::vec3(1));
    auto* carriedProbe = carried.AddComponent<EnterOnly>();
    engine::GameObject& apart = engine::GameObject::Create("Apart");
    apart.SetLayer(9);
    manager->GetGameObject().SetLayer(8);
    engine::PhysicsWorld::Current()->SetLayerCollision(8, 9, false);
    AddBox(apart, glm::vec3(2))->GetTransform().SetPosition({1, 1, 1});
    auto* apartProbe = apart.AddComponent<EnterOnly>();
    world.Step(3);

    Teleport({1, 0, 1});
    world.Step(3);
    EXPECT_EQ(floorProbe->enters, 0);
    EXPECT_EQ(carriedProbe->enters, 0);
    EXPECT_EQ(apartProbe->enters, 0);
    std::vector<engine::Collider*> overlaps = manager->Overlapse();
    EXPECT_NE(std::find(overlaps.begin(), overlaps.end(), floor.GetComponent<engine::Collider>()),
              overlaps.end());
    EXPECT_EQ(std::find(overlaps.begin(), overlaps.end(), carried.GetComponent<engine::Collider>()),
              overlaps.end());
}

TEST_F(PlayerTriggerManagerTest, AControllerBackOnElsewhereLeavesAndEntersOnce) {
    // Switching the controller off drops its pairs without exits; the manager catches up once
    // it is back, and the engine's own enter afterwards is not a second one.
    VolumeProbe* a = Volume("A", {0, 1, 5});
    Volume("B", {0, 1, 15});
    WalkTo({0, 0, 5});
    TakeLog();
    controller->SetEnabled(false);
    world.Step(3);
    manager->GetTransform().SetPosition({0, 0, 15});
    world.Step(3);
    EXPECT_TRUE(TakeLog().empty());
    controller->SetEnabled(true);
    world.Step(3);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A-", "B+"}));
    const int stays = a->stays;
    world.Step(30);
    EXPECT_EQ(a->stays, stays);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PlayerTriggerManagerTest, OverlapseUsesTheControllersCapsule) {
    // Capsule: radius 0.5, from y 0 to y 2 around x = z = 0.
    struct Case {
        glm::vec3 at;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0.1f, 0}, true},    // at the feet
        {{0, 1.9f, 0}, true},    // at the head
        {{0, 2.6f, 0}, false},   // above the head
        {{0, -0.6f, 0}, false},  // under the feet
        {{0.9f, 1, 0}, false},   // beside the body
    };
    for (const Case& c : cases) {
        engine::GameObject& go = engine::GameObject::Create("Probe");
        go.GetTransform().SetPosition(c.at);
        engine::Collider* box = AddBox(go, glm::vec3(0.2f));
        std::vector<engine::Collider*> hits = manager->Overlapse();
        const bool found = std::find(hits.begin(), hits.end(), box) != hits.end();
        EXPECT_EQ(found, c.overlaps) << c.at.x << " " << c.at.y << " " << c.at.z;
        hits = manager->Overlapse(glm::vec3(0, 10, 0));
        EXPECT_EQ(std::find(hits.begin(), hits.end(), box), hits.end());
        engine::GameObject::DestroyImmediate(&go);
    }
}

TEST_F(PlayerTriggerManagerTest, ANewWorldForgetsTheOldVolumesAndKeepsTheOnesAtTheStart) {
    // The loader places the player in the new world before it announces the world.
    VolumeProbe* old = Volume("Old", {0, 1, 5});
    WalkTo({0, 0, 5});
    VolumeProbe* start = Volume("Start", {0, 1, 50});
    Teleport({0, 0, 50});
    engine::GameObject::Destroy(&old->GetGameObject());
    world.Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Old+", "Old-", "Start+"}));

    WorldLoaderQv::OnLoadedNewWorld.Raise();
    ASSERT_EQ(manager->stayingTriggers.size(), 1u);
    const int stays = start->stays;
    world.Step(30);
    EXPECT_GT(start->stays, stays);
    EXPECT_TRUE(TakeLog().empty());  // no exit for the old, no second enter for the new

    manager->Clear();  // forgetting outright: no calls, no stays
    world.Step(30);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(manager->stayingTriggers.empty());
}

}  // namespace
