/*
 * Checks what the gates, the restart trigger, the end-of-game car and the World0 scene do when the
 * player reaches them. The gates and the car reach screens and animations through static function
 * hooks, so the tests put counting or recording lambdas there and read the results after an entry.
 * The lighter tests build one object in code and call its entry method directly with an inactive
 * player. The World0 tests load the scene, move a second, active player through it and let frames
 * pass, so the reactions come from the running game. Hooks are static and outlast a test, so the
 * shared fixture empties them on both sides.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextLabel.h"
#include "game/app/CarEndGameQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/EndGateQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/TriggerRestartGameQv.h"
#include "game/app/WorldGateQv.h"
#include "game/app/WorldLoaderQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/WorldDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/CameraViewPointQv.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"
#include "game/util/DontDestroyTag.h"
#include "game/world/TrapGroundQv.h"

namespace {

// The gates over the game's managers; the player stands only for the argument of the calls.
class GateTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ClearGateHooks();
        engine::GameObject& body = engine::GameObject::Create("Player");
        body.SetActive(false);
        body.SetTag("Player");
        player = body.AddComponent<PlayerQv>();
    }
    // The hooks are emptied before the base teardown because their lambdas capture locals of the
    // test body, which has already returned. A hook called during teardown would otherwise touch
    // dead variables.
    void TearDown() override {
        ClearGateHooks();
        AppTest::TearDown();
    }
    // A null hook means that no screen or animation is attached. A test that installs another
    // static hook needs it reset here too, or its lambda would leak into the next test.
    static void ClearGateHooks() {
        EndGateQv::OpenRestartScreen = nullptr;
        EndGateQv::OpenCompleteScreen = nullptr;
        WorldGateQv::OpenFlashScreen = nullptr;
        WorldGateQv::OpenContinueScreen = nullptr;
        CarEndGameQv::SetWheelRotation = nullptr;
        CarEndGameQv::PlayYoYo = nullptr;
    }
    // A world of three rooms, the first reached by default, reached up to room `lastReached`.
    static std::shared_ptr<WorldDataZ> World(const std::string& id, int lastReached) {
        auto world = std::make_shared<WorldDataZ>();
        world->ID = id;
        world->Name = id;
        for (int i = 0; i < 3; ++i) {
            auto room = std::make_shared<RoomDataZ>();
            // The world's id is part of the room's ID, so rooms of different worlds do not share
            // one: w0_room_1 and w1_room_1 are separate.
            room->ID = id + "_room_" + std::to_string(i);
            room->DefaultUnlocked = i == 0;
            // With lastReached 0 only room 0 is marked, which is open by default anyway, so the
            // world counts as having no progress. With 2 all three rooms are marked.
            if (i <= lastReached) room->SetIsUnlocked(true);
            world->Datas.push_back(room);
        }
        return world;
    }

    PlayerQv* player = nullptr;
};

using EndGateTest = GateTest;
using WorldGateTest = GateTest;
using CarEndGameTest = GateTest;

TEST_F(EndGateTest, EndGateAndRestartTriggerOfferARestartOnEachEntry) {
    int opened = 0;
    EndGateQv::OpenRestartScreen = [&] { ++opened; };
    auto* gate = Add<EndGateQv>("EndGate");
    gate->OnPlayerEnter(*player);
    EXPECT_EQ(opened, 1);

    // The restart trigger reacts to the player's own collider, not through the trigger manager.
    auto* trigger = Add<TriggerRestartGameQv>("Restart");
    engine::Collider* capsule = player->GetGameObject().AddComponent<engine::BoxCollider>();
    trigger->OnTriggerEnter(*capsule);
    EXPECT_EQ(opened, 2);
    // The crate carries a collider but no PlayerQv, so the count has to stay at 2.
    engine::GameObject& other = engine::GameObject::Create("Crate");
    trigger->OnTriggerEnter(*other.AddComponent<engine::BoxCollider>());
    EXPECT_EQ(opened, 2);

    EndGateQv::OpenRestartScreen = nullptr;  // no screen: nothing happens, nothing breaks
    gate->OnPlayerEnter(*player);
}

TEST_F(EndGateTest, TheLastWorldsEndGateCompletesTheGameAndAnEarlierOneOffersARestart) {
    int restarts = 0, completions = 0;
    EndGateQv::OpenRestartScreen = [&] { ++restarts; };
    EndGateQv::OpenCompleteScreen = [&] { ++completions; };
    auto* data = Add<DataManagerQv>("Data");
    // The data is not ready as soon as the manager is added, so the test polls for it; the list of
    // worlds is read only after that.
    ASSERT_TRUE(RunUntil([&] { return data->IsLoaded(); }, 5));
    // Calling back() on an empty list is undefined, so the test stops here if there are no worlds.
    ASSERT_TRUE(data->Worlds && !data->Worlds->Datas.empty());
    auto* gameplay = Add<GameplayManagerQv>("Gameplay");
    auto* gate = Add<EndGateQv>("EndGate");

    gate->OnPlayerEnter(*player);  // no world is being played: the plain restart offer
    // All three rooms of this world are reached, yet the gate must still offer a restart: what
    // decides is being the last world in the data, not being finished.
    gameplay->currentWorld = World("earlier", 2);
    gate->OnPlayerEnter(*player);
    EXPECT_EQ(restarts, 2);
    gameplay->currentWorld = data->Worlds->Datas.back();
    gate->OnPlayerEnter(*player);
    EXPECT_EQ(completions, 1);
    // Still 2, one from the entry without a world and one from the earlier world: completing the
    // game replaces the restart offer and does not come on top of it.
    EXPECT_EQ(restarts, 2);
}

TEST_F(WorldGateTest, ShowsProgressAndAsksOnlyForAWorldWithProgress) {
    struct Case {
        int lastReached;
        bool withLabel;
        const char* text;
        bool asks;
    };
    // The stage number is the index of the last room reached, counted from 0: with rooms 0, 1 and
    // 2 reached the label reads "Stage 2", not 3.
    const Case cases[] = {
        {0, true, "New Game", false},  // the question is dropped although the gate asks for it
        {2, true, "Stage 2", true},
        {0, false, nullptr, false},  // no label: still no question for a world without progress
    };
    Add<WorldLoaderQv>("Loader");
    int loads = 0;
    auto sub = WorldLoaderQv::OnLoadWorldStart.Subscribe([&] { ++loads; });
    std::vector<std::shared_ptr<WorldDataZ>> asked;
    WorldGateQv::OpenContinueScreen = [&](const std::shared_ptr<WorldDataZ>& w) { asked.push_back(w); };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // Each case gets a world ID of its own (w0, w1, w2), so rooms unlocked in one case cannot
        // pass for progress in the next.
        auto world = World("w" + std::to_string(index++), c.lastReached);
        // The fields are filled in the callback, ahead of the frame below in which Start writes
        // the label from them.
        auto* gate = Add<WorldGateQv>("Gate", nullptr, [&](WorldGateQv& g) {
            g.worldData = world;
            g.showPopupContinue = true;
            if (c.withLabel) g.progress = g.GetGameObject().AddComponent<engine::TextLabel>();
        });
        Frames(1);  // Start
        if (c.withLabel) {
            EXPECT_EQ(gate->progress->text, c.text);
        }

        asked.clear();
        loads = 0;
        gate->OnPlayerEnter(*player);
        // The world is unlocked on entry in all three cases, even when the continue question is
        // still unanswered.
        EXPECT_TRUE(world->IsUnlocked());
        EXPECT_EQ(asked.size(), c.asks ? 1u : 0u);
        // No flash hook is set here, so the load starts inside the OnPlayerEnter call and no frame
        // is needed. When the gate asks, the load is held back and the count stays 0.
        EXPECT_EQ(loads, c.asks ? 0 : 1);
        if (c.asks && !asked.empty()) {
            EXPECT_EQ(asked[0], world);
        }
    }
}

TEST_F(WorldGateTest, SavesTheWorldThenLoadsItOnceTheFlashCovers) {
    Add<WorldLoaderQv>("Loader");
    auto world = World("w1", 0);
    std::vector<std::string> trace;
    // The entry records the lock state at the moment the load starts, so the trace proves the
    // order of unlocking and loading, not just that both happened.
    auto sub = WorldLoaderQv::OnLoadWorldStart.Subscribe(
        [&] { trace.push_back(world->IsUnlocked() ? "load unlocked" : "load locked"); });
    std::function<void()> covered;
    int flashes = 0;
    // The callback is stored and not run, which lets the test choose the moment the flash covers
    // the screen and look at the state before it.
    WorldGateQv::OpenFlashScreen = [&](std::function<void()> onCovered) {
        ++flashes;
        covered = std::move(onCovered);
    };
    auto* gate = Add<WorldGateQv>("Gate", nullptr, [&](WorldGateQv& g) { g.worldData = world; });
    Frames(1);

    gate->OnPlayerEnter(*player);
    gate->OnPlayerEnter(*player);  // walking back in while the flash fades in
    EXPECT_TRUE(world->IsUnlocked());
    EXPECT_EQ(flashes, 1);
    EXPECT_TRUE(trace.empty());
    // Calling an empty std::function throws, so the test ends here if the gate handed over no
    // callback.
    ASSERT_TRUE(covered);
    covered();
    EXPECT_EQ(trace, (std::vector<std::string>{"load unlocked"}));
}

TEST_F(CarEndGameTest, TakesThePlayerOnceAndStartsItsShowWhenTheCameraArrives) {
    auto* car = Add<CarEndGameQv>("Car", nullptr, [&](CarEndGameQv& c) {
        // The seat is a child of the car, which is why moving the car at the end of the test also
        // moves a player parented to the seat.
        engine::GameObject& seat = engine::GameObject::Create("Seat", &c.GetTransform());
        seat.GetTransform().SetPosition({3, 1, 10});
        c.Point = &seat.GetTransform();
        engine::GameObject& view = engine::GameObject::Create("View");
        c.viewCarPoint = view.AddComponent<CameraViewPointQv>();
        // Two wheels are listed, so the rotation hook must run twice, once per entry. The hook
        // takes any Behaviour, so a TextLabel is enough.
        for (int i = 0; i < 2; ++i)
            c.WheelRotation.emplace_back(
                engine::GameObject::Create("Wheel").AddComponent<engine::TextLabel>());
        c.yoYoAnimation = engine::GameObject::Create("Bob").AddComponent<engine::TextLabel>();
    });
    int wheels = 0, bobs = 0;
    CarEndGameQv::SetWheelRotation = [&](engine::Behaviour&, glm::vec3 speed) {
        EXPECT_EQ(speed, glm::vec3(30, 0, 0));
        ++wheels;
    };
    CarEndGameQv::PlayYoYo = [&](engine::Behaviour&) { ++bobs; };
    Frames(1);
    // Set to true first, so that the false after the entry can only come from the car.
    player->IsActivated = true;

    car->OnPlayerEnter(*player);
    EXPECT_FALSE(player->IsActivated);
    Seconds(1);
    EXPECT_EQ(wheels, 0);  // still gliding
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    car->OnPlayerEnter(*player);  // a second entry does not restart the glide
    // This makes 2.2 s since the first entry. The glide was unfinished after 1 s, and a restart at
    // the second entry would have left it only 1.2 s.
    Seconds(1.2);
    EXPECT_EQ(player->GetTransform().Parent(), car->Point.Get());
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), glm::vec3(3, 1, 10)), 0, 1e-3);
    EXPECT_EQ(wheels, 2);
    EXPECT_EQ(bobs, 1);

    car->GetTransform().SetPosition({0, 0, 5});  // the player rides along
    // The seat stood at z 10 and the car moved by 5, so the player is expected at z 15 with x and
    // y unchanged.
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), glm::vec3(3, 1, 15)), 0, 1e-3);
}

// World 0 as shipped, with a player built in code under a persistent gameplay manager.
class World0GatesTest : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        KeloExtension::SaveExtension::SetBool("FEATURE_UNLOCKED_room_0_3", true);  // resumes at room 3
        engine::GameObject& root = engine::GameObject::Create("[Persistent]");
        root.AddComponent<DontDestroyTag>();
        gameplay = Add<GameplayManagerQv>("Gameplay", &root.GetTransform());
        engine::GameObject& body = engine::GameObject::Create("Player", &gameplay->GetTransform());
        // The body stays inactive until its controller, trigger manager and the gameplay manager's
        // reference are wired, so the player does not start half built.
        body.SetActive(false);
        body.SetTag("Player");
        body.AddComponent<engine::CharacterController>()->SetCenter({0, 1, 0});
        walker = body.AddComponent<PlayerQv>();
        walker->triggerManager = body.AddComponent<PlayerTriggerManagerQv>();
        gameplay->player = walker;
        body.SetActive(true);
        engine::SceneManager::LoadSceneAsync("World0");
        Frames(3);
    }
    glm::vec3 Position() const { return walker->GetTransform().Position(); }

    GameplayManagerQv* gameplay = nullptr;
    // The active player of the World0 tests; the inherited `player` stays inactive and is not the
    // one the scene reacts to.
    PlayerQv* walker = nullptr;
};

TEST_F(World0GatesTest, CheckpointsTheEndGateAndAFallReactToThePlayer) {
    const glm::vec3 roomStart(0, 3.7f, 184.9f);
    // Confirms that the saved flag placed the player at room 3 before the later steps rely on the
    // scene being loaded.
    ASSERT_NEAR(glm::distance(Position(), roomStart), 0, 0.2f);

    using KeloExtension::SaveExtension;
    walker->SetPosition(glm::vec3(0, 5.3f, 238.4f), glm::quat(1, 0, 0, 0));  // onto checkpoint 4
    Frames(2);
    EXPECT_TRUE(SaveExtension::GetBool("FEATURE_UNLOCKED_room_0_4", false));
    EXPECT_EQ(SaveExtension::GetInt(CheckPointQv::CHECK_POINT_COUNT, 0), 1);

    int restarts = 0;
    EndGateQv::OpenRestartScreen = [&] { ++restarts; };
    walker->SetPosition(glm::vec3(0, 11.8f, 611.6f), glm::quat(1, 0, 0, 0));  // in front of the gate
    Frames(3);
    // Standing in front of the gate must not count, so the single restart below comes from the
    // move of 1.4 along z.
    EXPECT_EQ(restarts, 0);
    walker->GetTransform().SetPosition({0, 11.8f, 613.0f});  // through it
    Frames(3);
    EXPECT_EQ(restarts, 1);

    // Off the course of a room with hazards, a fall ends on the floor of death far below it: a
    // death no shield prevents.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({4, 5, 270}, {0, -1, 0}, 30, hit));
    // The limit is 5.1 - 11.9 = -6.8, so a hit on a piece of the course at normal height would
    // fail here.
    EXPECT_LT(hit.point.y, 5.1f - 11.9f);
    auto* floor = hit.collider->GetGameObject().GetComponent<TrapGroundQv>();
    ASSERT_NE(floor, nullptr) << hit.collider->GetGameObject().Name();
    EXPECT_TRUE(floor->mustDie);
    walker->IsInvincible = true;
    // The landing is called directly, so the result does not depend on simulating the long fall.
    floor->OnPlayerLanded(*walker);
    EXPECT_FALSE(walker->IsAlive);
}

TEST_F(World0GatesTest, AFallInATeachingRoomIsCaughtAndCostsAFewSeconds) {
    const glm::vec3 rest(0, 3.7f, 123 + 26.5f);  // room 2's resting platform
    walker->SetPosition(rest, glm::quat(1, 0, 0, 0));
    Frames(5);
    // The player must really stand on the platform first, since the catch returns it to the piece
    // it last stood on.
    ASSERT_TRUE(walker->IsGrounded());
    walker->SetPosition(glm::vec3(0, 3.6f - 3.5f, 123 + 30.5f), glm::quat(1, 0, 0, 0));  // into the gap below
    Frames(3);
    EXPECT_TRUE(walker->IsAlive);
    // Back on the piece it stood on, not at the room's start.
    EXPECT_NEAR(Position().y, 3.7f, 0.2f);
    // The gap lies at z 153.5, 4 away from the rest point at 149.5. A tolerance of 2.6 therefore
    // accepts a place on the platform but not a player left in the gap.
    EXPECT_NEAR(Position().z, rest.z, 2.6f);
}

}  // namespace
