/*
 * Drops a real player into a trigger volume below the course and checks that it comes back alive
 * at the start of the current room. The fixture builds the player, a chain of two rooms and the
 * volume, then runs two frames so that the room chain can place the player. The tests move the
 * player by its transform and let the following frames bring about the trigger and the return.
 */
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/app/AppTestSupport.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/RoomDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/BackToRoomStartQv.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"

namespace {

// The real player over two rooms, the second one reached, and a kill volume far below.
class BackToRoomStartTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gameplay = Add<GameplayManagerQv>("Gameplay");

        engine::GameObject& body = engine::GameObject::Create("Player", &gameplay->GetTransform());
        // The body stays inactive while its components are added and linked to each other and to
        // the gameplay manager, so that it becomes active with the links in place.
        body.SetActive(false);
        body.SetTag("Player");
        body.AddComponent<engine::CharacterController>()->SetCenter({0, 1, 0});
        player = body.AddComponent<PlayerQv>();
        manager = body.AddComponent<PlayerTriggerManagerQv>();
        player->triggerManager = manager;
        gameplay->player = player;
        body.SetActive(true);

        auto* chain = Add<CheckPointManagerQv>("Rooms", nullptr, [&](CheckPointManagerQv& rooms) {
            for (int i = 0; i < 2; ++i) {
                // Room 0 lies at z 0 and room 1 at z 20. Each floor is 1 thick and centred at y
                // -0.5, so its top is at y 0, and it reaches 3 units to either side, which leaves
                // a gap from z 3 to z 17.
                const glm::vec3 at(0, 0, 20.0f * i);
                engine::GameObject& floor = engine::GameObject::Create("Floor");
                floor.GetTransform().SetPosition(at - glm::vec3(0, 0.5f, 0));
                floor.AddComponent<engine::BoxCollider>()->SetSize({6, 1, 6});

                engine::GameObject& cp = engine::GameObject::Create("CheckPoint " + std::to_string(i));
                cp.GetTransform().SetPosition(at);
                auto* checkpoint = cp.AddComponent<CheckPointQv>();
                checkpoint->Data = std::make_shared<RoomDataZ>();
                checkpoint->Data->ID = "room_" + std::to_string(i);
                checkpoint->Data->DefaultUnlocked = true;  // reached: no screen, no count
                engine::GameObject& start = engine::GameObject::Create("Start", &cp.GetTransform());
                // The start lies 0.1 above the floor's top, so the player is not placed inside the
                // floor.
                start.GetTransform().SetPosition(at + glm::vec3(0, 0.1f, 0));
                checkpoint->StartPoint = &start.GetTransform();
                rooms.rooms.emplace_back(checkpoint);
            }
        });
        (void)chain;

        engine::GameObject& dead = engine::GameObject::Create("DeadGround");
        dead.SetTag("DeadGround");
        // With a height of 4 around y -8 the volume spans y -10 to -6, well under the floors, and
        // its 100 units of width reach far beyond both rooms.
        dead.GetTransform().SetPosition({0, -8, 10});
        auto* box = dead.AddComponent<engine::BoxCollider>();
        box->SetSize({100, 4, 100});
        box->SetTrigger(true);
        dead.AddComponent<BackToRoomStartQv>();
        Frames(2);
    }
    glm::vec3 Position() const { return player->GetTransform().Position(); }

    GameplayManagerQv* gameplay = nullptr;
    PlayerQv* player = nullptr;
    PlayerTriggerManagerQv* manager = nullptr;
};

TEST_F(BackToRoomStartTest, AFallIntoTheKillVolumeEndsAtTheCurrentRoomsStart) {
    // This is the start of room 1. Both rooms are unlocked, so the chain takes the last one as
    // current.
    const glm::vec3 start(0, 0.1f, 20);
    ASSERT_NEAR(glm::distance(Position(), start), 0, 1e-3);  // the room chain placed it

    player->GetTransform().SetPosition({3, -7, 5});  // deep down, off the course
    Frames(3);
    // The tolerance is wider than in the check above, because frames have run since the return and
    // the player may have moved slightly.
    EXPECT_NEAR(glm::distance(Position(), start), 0, 0.05f);
    EXPECT_TRUE(player->IsAlive);
    // The exit must have been recorded on the way out; if the manager still held the volume as
    // occupied, a second fall would not count as an enter.
    EXPECT_FALSE(manager->IsInside(*engine::Runtime::Current().FindByName("DeadGround")));

    // Again: the volume is entered anew after the replay's exit.
    player->GetTransform().SetPosition({-3, -9, 12});
    // The second fall starts from y -9, again between -10 and -6 but at another spot, so the
    // result does not hang on one position.
    Frames(3);
    EXPECT_NEAR(glm::distance(Position(), start), 0, 0.05f);
}

}  // namespace
