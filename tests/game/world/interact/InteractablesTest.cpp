#include "engine/physics/Rigidbody.h"
#include "game/world/interact/AttackableBoxQv.h"
#include "game/world/interact/BombPlanQv.h"
#include "game/world/interact/ChestItemQv.h"
#include "game/world/interact/ChestQv.h"
#include "game/world/interact/DoorQv.h"
#include "game/world/interact/DoorTriggerQv.h"
#include "game/world/interact/InteractTestSupport.h"
#include "game/world/interact/MapButtonQv.h"

namespace interact_test {
namespace {

// The player acts by itself on what its reach finds: a door that needs A is passed by while A
// is not carried, and opened once it is: A comes from the back into the hand, the door swings
// away from the player at the action's hit, and one A is used up.
TEST_F(InteractTest, ThePlayerOpensALockedDoorOnlyWithItsKey) {
    player->IsActivated = true;
    auto* door = Interactable<DoorQv>("Door", {0, 0, 1.2f}, [&](DoorQv& d) {
        d.RequireItem = Record("A");
        d.ActionType = ActionType::Open;
        d.data = Saved("door", false);
    });
    Frames(30);
    EXPECT_TRUE(player->CanAction()) << "no key: nothing to do";
    EXPECT_EQ(reach->detectedObjects.size(), 1u) << "the door stays in reach, waiting for its key";

    Take("B");
    Take("A");  // onto the back, behind B in the hand
    Frames(2);
    EXPECT_FALSE(player->CanAction()) << "the key in stock: the player acts";
    EXPECT_EQ(HandID(), "A");
    EXPECT_EQ(BackIDs(), "B");
    UntilActionEnds();
    Seconds(0.6);
    EXPECT_EQ(Record("A")->Quantity(), 0);
    EXPECT_EQ(HandID(), "");
    EXPECT_TRUE(door->data->IsInteracted());
    EXPECT_FALSE(door->interactable());
    // The leaf hangs on the hinge's -x side: +90 swings it toward +z, away from the player at -z.
    EXPECT_NEAR(door->GetTransform().LocalEulerAngles().y, 90, 1);
}

// Two objects in reach: the one that came in last is acted on first; entries of objects that
// were destroyed or switched off are dropped, never handed out.
TEST_F(InteractTest, TheReachOffersTheLatestUsableObjectAndForgetsGoneOnes) {
    auto* first = Interactable<AttackableBoxQv>("First", {0, 0, 1.0f});
    Frames(2);
    auto* second = Interactable<AttackableBoxQv>("Second", {0.3f, 0, 1.0f});
    auto* locked = Interactable<AttackableBoxQv>("Locked", {-0.3f, 0, 1.0f}, [&](AttackableBoxQv& b) {
        b.RequireItem = Record("C");
    });
    Frames(2);
    ASSERT_EQ(reach->detectedObjects.size(), 3u);
    EXPECT_EQ(reach->PopInteractableItem(), second);
    engine::GameObject::Destroy(&first->GetGameObject());
    Frames(1);
    EXPECT_EQ(reach->PopInteractableItem(), nullptr) << "the locked box waits for C; the first is gone";
    EXPECT_TRUE(reach->HasObject());
    Record("C")->Collect(1);
    EXPECT_EQ(reach->PopInteractableItem(), locked);
    EXPECT_FALSE(reach->HasObject());
}

// What a saved interaction restores when the scene starts, for each kind; without saveState
// every one starts fresh.
TEST_F(InteractTest, SavedInteractionsAreRestoredAtSceneStart) {
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "saveState" : "no saveState");
        auto box = Interactable<AttackableBoxQv>("Box", {5, 0, 5}, [&](AttackableBoxQv& b) {
            b.data = Saved("box", true), b.saveState = save;
        });
        TransformTogglerQv* lid = Toggler("Lid");
        auto chest = Interactable<ChestQv>("Chest", {6, 0, 5}, [&](ChestQv& c) {
            c.data = Saved("chest", true), c.saveState = save;
            c.toggles = {engine::Ref<TogglerQv>(lid)};
        });
        auto door = Interactable<DoorQv>("Door", {7, 0, 5}, [&](DoorQv& d) {
            d.data = Saved("door", true), d.saveState = save;
        });
        TransformTogglerQv* bridge = Toggler("Bridge");
        auto button = Interactable<MapButtonQv>("Button", {8, 0, 5}, [&](MapButtonQv& b) {
            b.data = Saved("button", true), b.saveState = save;
            b.insideToggles = {engine::Ref<TogglerQv>(bridge)};
        });
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        auto bomb = Interactable<BombPlanQv>("Site", {9, 0, 5}, [&](BombPlanQv& b) {
            b.data = Saved("site", true), b.saveState = save;
            b.destroyObject = engine::Ref<engine::GameObject>(&wall);
        });
        Frames(1);
        EXPECT_EQ(box->GetGameObject().ActiveSelf(), !save);
        EXPECT_EQ(IsOpen(*lid), save);
        EXPECT_EQ(door->IsOpen(), save);
        EXPECT_EQ(door->interactable(), !save) << "an open door asks for no second key";
        EXPECT_EQ(IsOpen(*bridge), save);
        EXPECT_EQ(button->interactable(), !save);
        EXPECT_EQ(wall.ActiveSelf(), !save);
        EXPECT_EQ(bomb->interactable(), !save);
        EXPECT_TRUE(chest->interactable()) << "a chest restored open can still wake its contents";
        for (engine::Component* c : std::initializer_list<engine::Component*>{box, chest, door, button, bomb, lid, bridge}) {
            engine::GameObject::Destroy(&c->GetGameObject());
        }
        engine::GameObject::Destroy(&wall);
        Frames(1);
    }
}

// A door opened in play: without a record a replay closes it and it can be opened again; with
// one it stays open and offers nothing. Acting again on an object whose saved interaction took
// the item takes no second one.
TEST_F(InteractTest, DoorsAfterAReplayAndNoSecondItemForARestoredObject) {
    auto* plain = Interactable<DoorQv>("Plain", {3, 0, 0});
    auto* saved = Interactable<DoorQv>("Saved", {5, 0, 0}, [&](DoorQv& d) { d.data = Saved("saved", false); });
    Frames(1);
    plain->Interact(*player);
    saved->Interact(*player);
    Seconds(0.6);
    EXPECT_TRUE(plain->IsOpen());
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_FALSE(plain->IsOpen());
    EXPECT_TRUE(plain->interactable());
    EXPECT_TRUE(saved->IsOpen());
    EXPECT_FALSE(saved->interactable());

    Record("A")->SetQuantity(1);
    TransformTogglerQv* lid = Toggler("Lid", 0.2f);
    auto* chest = Interactable<ChestQv>("Chest", {0, 0, 4}, [&](ChestQv& c) {
        c.RequireItem = Record("A");
        c.data = Saved("chest", true);
        c.toggles = {engine::Ref<TogglerQv>(lid)};
    });
    Frames(1);
    EXPECT_TRUE(chest->CanBeOffered());
    chest->Interact(*player);
    EXPECT_EQ(Record("A")->Quantity(), 1) << "the first opening already took its item";
}

// A chest wakes what it holds once every part reports open, not before.
TEST_F(InteractTest, AChestWakesItsContentsWhenEveryPartHasOpened) {
    TransformTogglerQv* lid = Toggler("Lid", 0.2f);
    TransformTogglerQv* side = Toggler("Side", 0.5f);
    auto* inside = engine::GameObject::Create("Inside").AddComponent<ChestItemQv>();
    engine::GameObject& marker = engine::GameObject::Create("Sparkle");
    auto* chest = Interactable<ChestQv>("Chest", {0, 0, 4}, [&](ChestQv& c) {
        c.toggles = {engine::Ref<TogglerQv>(lid), engine::Ref<TogglerQv>(side)};
        c.insideItems = {engine::Ref<ChestItemQv>(inside)};
        c.offEffect = engine::Ref<engine::GameObject>(&marker);
    });
    Frames(1);
    chest->Interact(*player);
    EXPECT_FALSE(chest->interactable());
    EXPECT_FALSE(marker.ActiveSelf());
    Seconds(0.3);
    EXPECT_FALSE(inside->isActivated) << "the side is still opening";
    Seconds(0.3);
    EXPECT_TRUE(inside->isActivated);
}

// The map button: the auto close waits for every part and then timeWaitClose; a revive that
// switches everything back drops the pending close, so no close lands on a later pressing.
TEST_F(InteractTest, AMapButtonClosesAfterItsWaitAndNotAfterARevive) {
    TransformTogglerQv* bridge = Toggler("Bridge", 0.5f);
    auto* button = Interactable<MapButtonQv>("Button", {0, 0, 4}, [&](MapButtonQv& b) {
        b.autoClose = true;
        b.timeWaitClose = 1;
        b.closeWhenPlayerRevive = true;
        b.outsideToggles = {engine::Ref<TogglerQv>(bridge)};
    });
    Frames(1);
    button->Interact(*player);
    Seconds(1.3);
    EXPECT_TRUE(IsOpen(*bridge));
    EXPECT_FALSE(button->interactable()) << "0.5 s opening + 1 s wait not yet over";
    Seconds(0.5);
    EXPECT_TRUE(button->interactable());
    Seconds(0.6);
    EXPECT_FALSE(IsOpen(*bridge));

    button->Interact(*player);
    Seconds(0.8);  // open, its close pending
    player->Die();
    player->Revive();
    EXPECT_FALSE(IsOpen(*bridge));
    EXPECT_TRUE(button->interactable());
    button->Interact(*player);  // pressed again at once
    Seconds(1.0);
    EXPECT_TRUE(IsOpen(*bridge)) << "the old close did not fire";
    EXPECT_FALSE(button->interactable());
}

// The bomb site: the player's bomb is set down, the fuse counts, the wall goes, and the player
// dies within killRange (the edge included) but not beyond it.
TEST_F(InteractTest, ABombTakesTheWallAndKillsWithinItsRange) {
    for (float distance : {2.0f, 2.01f}) {
        SCOPED_TRACE(distance);
        player->Revive();
        Record("A")->SetQuantity(1);
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        glm::vec3 at = player->GetTransform().Position() + glm::vec3(0, 0, distance);
        auto* site = Interactable<BombPlanQv>("Site", at, [&](BombPlanQv& b) {
            b.RequireItem = Record("A");
            b.timeCountdown = 1;
            b.killRange = 2;
            b.destroyObject = engine::Ref<engine::GameObject>(&wall);
        });
        Frames(1);
        site->Interact(*player);
        EXPECT_EQ(Record("A")->Quantity(), 0);
        Seconds(0.9);
        EXPECT_TRUE(wall.ActiveSelf());
        Seconds(0.2);
        EXPECT_FALSE(wall.ActiveSelf());
        EXPECT_EQ(player->IsAlive, distance > 2.0f);
        engine::GameObject::Destroy(&site->GetGameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace interact_test

namespace interact_test {
namespace {

// What a pressed button, a burst fence or a lit fuse has pending dies with its object: a room
// unloaded mid-wait closes no bridge, restarts no game and blows no wall afterwards.
TEST_F(InteractTest, PendingCallsDieWithTheirObject) {
    struct Case {
        const char* name;
        // Starts the wait and returns the object to destroy mid-wait.
        std::function<engine::GameObject*()> start;
        std::function<void()> expectNothingLanded;
    };
    TransformTogglerQv* bridge = nullptr;
    engine::GameObject* wall = nullptr;
    int restarts = 0;
    engine::Subscription counting = GameplayManagerQv::OnRestart.Subscribe([&] { ++restarts; });
    const Case cases[] = {
        {"the map button's close",
         [&] {
             bridge = Toggler("Bridge", 0.2f);
             auto* button = Interactable<MapButtonQv>("Button", {0, 0, 4}, [&](MapButtonQv& b) {
                 b.autoClose = true;
                 b.timeWaitClose = 1;
                 b.outsideToggles = {engine::Ref<TogglerQv>(bridge)};
             });
             Frames(1);
             button->Interact(*player);
             Seconds(0.5);  // open, the close pending
             return &button->GetGameObject();
         },
         [&] { EXPECT_TRUE(IsOpen(*bridge)); }},
        {"the fence's restart",
         [&] {
             engine::GameObject& fence = engine::GameObject::Create("Fence");
             auto* door = fence.AddComponent<DoorTriggerQv>();
             engine::GameObject& car = engine::GameObject::Create("Car");
             car.SetTag("Car");
             door->OnTriggerEnter(*car.AddComponent<engine::BoxCollider>());
             Seconds(1);
             return &fence;
         },
         [&] {
             EXPECT_EQ(CountEvents("Check_End_Gate"), 0);
             EXPECT_EQ(restarts, 0);
         }},
        {"the bomb site's blast",
         [&] {
             Record("A")->SetQuantity(1);
             wall = &engine::GameObject::Create("Wall");
             auto* site = Interactable<BombPlanQv>("Site", player->GetTransform().Position(), [&](BombPlanQv& b) {
                 b.RequireItem = Record("A");
                 b.timeCountdown = 1;
                 b.killRange = 2;
                 b.destroyObject = engine::Ref<engine::GameObject>(wall);
             });
             Frames(1);
             site->Interact(*player);
             Seconds(0.5);
             return &site->GetGameObject();
         },
         [&] {
             EXPECT_TRUE(wall->ActiveSelf());
             EXPECT_TRUE(player->IsAlive);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject::Destroy(c.start());
        Seconds(4);
        c.expectNothingLanded();
    }
}

}  // namespace
}  // namespace interact_test
