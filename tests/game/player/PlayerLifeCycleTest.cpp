/*
 * Drives one player through death, revive, activation, view changes, item actions and teleports,
 * and checks what the rest of the game sees of it: events, analytics records, sounds, screens,
 * camera distance and trigger callbacks. The tests call the player directly and step time with
 * Frames at 60 a second, so a result asserted before the next Frames call must come from the call
 * itself. TakePlayed empties the list of sounds as it returns it, so a check sees just the sounds
 * since the previous one. The time scale, the saved view and the screens are reached through
 * statics, so the order of changes within a test matters.
 */
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/animation/AnimationEventRelay.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/HatDataZ.h"
#include "game/data/ItemDataZ.h"
#include "game/player/carry/ItemQv.h"
#include "game/data/ListShopDataZ.h"
#include "game/player/camera/RotatorQv.h"
#include "game/player/camera/VirtualCameraControllerQv.h"
#include "game/player/graphic/HatManagerQv.h"
#include "game/player/trigger/PlayerTriggerContracts.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/util/GameAnalytics.h"

namespace player_test {
namespace {

using PlayerLifeCycleTest = PlayerTest;

// A trigger volume that writes "enter <name>" / "exit <name>" into a shared log.
class LoggingVolume : public engine::Behaviour, public IPlayerEnterTriggerQv, public IPlayerExitTriggerQv {
public:
    void OnPlayerEnter(PlayerQv&) override { log->push_back("enter " + GetGameObject().Name()); }
    void OnPlayerExit(PlayerQv&) override { log->push_back("exit " + GetGameObject().Name()); }
    // Borrowed and dereferenced without a check, so it has to be set before a frame or a teleport
    // can report a contact.
    std::vector<std::string>* log = nullptr;
};

// Counts deaths and revives from its construction on, so it is built before the calls it should
// see. The handlers capture this, so the object must stay where it was built: after a copy or move
// they would still count into the old one.
struct EventCounts {
    int dead = 0, revive = 0;
    engine::Subscription a = PlayerQv::OnDead.Subscribe([this] { ++dead; });
    engine::Subscription b = PlayerQv::OnRevive.Subscribe([this] { ++revive; });
};

// The first argument of Die says whether a revive may be offered, the second whether the death
// must happen despite the shield. The first is the same in both calls and the shield stays up, so
// the second alone makes the difference.
TEST_F(PlayerLifeCycleTest, TheShieldHoldsOffDeathUnlessTheKillMustHappen) {
    EventCounts events;
    player->ToggleShield(true);
    player->Die(true, false);
    EXPECT_TRUE(player->IsAlive);
    EXPECT_EQ(events.dead, 0);
    EXPECT_TRUE(EventNames().empty());

    player->Die(true, true);
    EXPECT_FALSE(player->IsAlive);
    EXPECT_EQ(events.dead, 1);
    // A single entry also shows that the refused call recorded nothing.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"player_die"});
}

// The velocity and the push start non-zero so that their clearing can be seen. The repeated call
// asks for a forced death and is still refused: forcing gets past the shield, not past being dead
// already.
TEST_F(PlayerLifeCycleTest, ASecondDeathBeforeReviveDoesNothing) {
    EventCounts events;
    player->IsActivated = true;
    Place({0, 5, 0});
    player->charVelocity = {3, 2, 1};
    player->envForce = {1, 1, 1};
    player->Die();
    EXPECT_EQ(player->charVelocity, glm::vec3(0));
    EXPECT_EQ(player->envForce, glm::vec3(0));
    EXPECT_EQ(characterAnimator->CurrentState, AnimationState::Dead);
    player->Die(false, true);
    EXPECT_EQ(events.dead, 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"player_die"});
    // A reference into the recorded list, so it is read before the next Die adds another record.
    const AnalyticsEvent& e = GameAnalytics::Recorded().front();
    ASSERT_EQ(e.params.size(), 3u);
    EXPECT_EQ(e.params[0].name, "room_id");
    EXPECT_EQ(e.params[1].name, "Mode");
    EXPECT_EQ(e.params[2].name, "view");

    player->Revive();
    EXPECT_TRUE(player->IsAlive);
    EXPECT_EQ(events.revive, 1);
    player->Die();
    EXPECT_EQ(events.dead, 2);  // alive again, so this one counts
}

// The death closes the play screen at once and opens the offer 2 s of real time later, even while
// the game is paused.
TEST_F(PlayerLifeCycleTest, TheReviveOfferOrTheFinalScreenOpensTwoRealSecondsAfterDeath) {
    using KeloExtension::GUI::GUIController;
    // A screen that does not exist counts as closed, so the checks also work before it has been
    // created.
    auto isOpen = [](KeloExtension::GUI::BaseGUI* gui) { return gui && gui->GetGameObject().ActiveSelf(); };
    for (bool canRevive : {true, false}) {
        SCOPED_TRACE(canRevive ? "revivable" : "final");
        player->Revive();
        Frames(1);
        ASSERT_TRUE(isOpen(GUIController::Ins()->GetGUI<PlayGUIQv>()));
        GUIController::Ins()->Close<ReviveGUIQv>();
        GUIController::Ins()->Close<RipGUIQv>();
        // Stops game time while Frames keeps real time running; a delay counted in game time would
        // never end here.
        engine::Time::SetTimeScale(0);
        player->Die(canRevive, true);
        EXPECT_FALSE(isOpen(GUIController::Ins()->GetGUI<PlayGUIQv>()));
        Frames(115);  // 1.92 s
        EXPECT_FALSE(isOpen(GUIController::Ins()->GetGUI<ReviveGUIQv>()));
        EXPECT_FALSE(isOpen(GUIController::Ins()->GetGUI<RipGUIQv>()));
        // 125 frames in all, or 2.08 s, so the opening is pinned between 1.92 s and 2.08 s after
        // the death.
        Frames(10);
        EXPECT_EQ(isOpen(GUIController::Ins()->GetGUI<ReviveGUIQv>()), canRevive);
        EXPECT_EQ(isOpen(GUIController::Ins()->GetGUI<RipGUIQv>()), !canRevive);
        // The scale is global, so it goes back to 1 before the next pass revives the player and
        // steps a frame.
        engine::Time::SetTimeScale(1);
    }
}

// ActiveIfAlive sets IsActivated for a dead player as well; what it withholds from the dead is the
// play screen. The second half revives first, then deactivates to close the screen, so that the
// last call has something to open.
TEST_F(PlayerLifeCycleTest, ActivationOpensThePlayScreenOnlyForALivingPlayer) {
    using KeloExtension::GUI::GUIController;
    auto playOpen = [] {
        auto* play = GUIController::Ins()->GetGUI<PlayGUIQv>();
        return play && play->GetGameObject().ActiveSelf();
    };
    player->Die(true, true);
    player->Deactive();
    player->ActiveIfAlive();
    EXPECT_TRUE(player->IsActivated);
    EXPECT_FALSE(playOpen());
    player->Revive();
    player->Deactive();
    EXPECT_FALSE(player->IsActivated);
    EXPECT_FALSE(playOpen());
    player->ActiveIfAlive();
    EXPECT_TRUE(player->IsActivated);
    EXPECT_TRUE(playOpen());
}

// The two configs differ in both radius and body offset, so expectView can tell from either which
// one was applied. Death changes the view the player is in but leaves the saved one at first
// person, which is why Revive can return to it.
TEST_F(PlayerLifeCycleTest, ADeathInFirstPersonIsSeenInThirdAndReviveRestoresTheSavedView) {
    auto* gameplay = engine::GameObject::Create("Gameplay").AddComponent<GameplayManagerQv>();
    gameplay->configs = std::make_shared<GameConfigsZ>();
    gameplay->configs->TPSConfigs.PlayerRadius = 0.35f;
    gameplay->configs->TPSConfigs.GraphicLocalPosition = {0, 0, 0};
    gameplay->configs->FPSConfigs.PlayerRadius = 0.25f;
    gameplay->configs->FPSConfigs.GraphicLocalPosition = {0, 0, -0.2f};
    auto expectView = [&](bool tps) {
        EXPECT_EQ(player->IsTPS(), tps);
        EXPECT_EQ(graphic->IsTps(), tps);  // the body is shown only in third person
        EXPECT_FLOAT_EQ(player->Controller()->Radius(), tps ? 0.35f : 0.25f);
        EXPECT_FLOAT_EQ(graphic->GetTransform().LocalPosition().z, tps ? 0.0f : -0.2f);
    };
    DataManagerQv::SetIsTPS(false);  // the settings' view change reaches the player
    expectView(false);
    player->Die();
    expectView(true);
    // The record names the view the player died in, although by now the player is already in third
    // person.
    EXPECT_EQ(GameAnalytics::Recorded().back().params[2].TextValue(), "fps");
    player->Revive();
    expectView(false);
}

// With the camera rig: the follow distance goes with the view the player is in, not the saved one,
// so a first-person death is watched from the third-person distance, however the camera got there.
TEST_F(PlayerLifeCycleTest, AFirstPersonDeathIsWatchedFromTheThirdPersonDistance) {
    // The two distances, and the 9 used for the view point below, all differ, so a reading tells
    // who set the distance last.
    constexpr float kTps = 4.5f, kFps = 0.1f;
    auto* gameplay = engine::GameObject::Create("Gameplay").AddComponent<GameplayManagerQv>();
    gameplay->configs = std::make_shared<GameConfigsZ>();
    gameplay->configs->TPSConfigs.CameraDistance = kTps;
    gameplay->configs->FPSConfigs.CameraDistance = kFps;
    gameplay->player = engine::Ref<PlayerQv>(player);
    engine::GameObject::Create("Main Camera").AddComponent<engine::CameraBrain>();
    engine::GameObject& rig = engine::GameObject::Create("CameraRig");
    // Kept inactive until the child camera and the controller are both in place, so the controller
    // wakes with its camera already under it.
    rig.SetActive(false);
    auto* vcam =
        engine::GameObject::Create("VCam", &rig.GetTransform()).AddComponent<engine::VirtualCamera>();
    auto* cameraController = rig.AddComponent<VirtualCameraControllerQv>();
    rig.SetActive(true);
    engine::GameObject& pivot = engine::GameObject::Create("Rotator", &player->GetTransform());
    // Inactive for the same reason: cft must be assigned before the rotator wakes.
    pivot.SetActive(false);
    engine::GameObject& cft = engine::GameObject::Create("cft", &pivot.GetTransform());
    auto* rotator = pivot.AddComponent<RotatorQv>();
    rotator->cft = engine::Ref<engine::Transform>(&cft.GetTransform());
    pivot.SetActive(true);
    player->rotator = engine::Ref<RotatorQv>(rotator);
    Frames(1);

    DataManagerQv::SetIsTPS(false);
    player->Revive();  // camera behind the player, first person
    ASSERT_TRUE(cameraController->IsFollowing(rotator->CFT()));
    EXPECT_FLOAT_EQ(vcam->cameraDistance, kFps);
    player->Die();
    EXPECT_FLOAT_EQ(vcam->cameraDistance, kTps);
    player->Revive();
    EXPECT_FLOAT_EQ(vcam->cameraDistance, kFps);

    // Dying while a view point holds the camera: the refocus back onto the player uses the view
    // the player is in now.
    engine::GameObject& viewPoint = engine::GameObject::Create("ViewPoint");
    cameraController->SetCameraFollow(&viewPoint.GetTransform(), false);
    cameraController->SetFollowDistance(9);
    // The camera is following the view point, so the death switches the player's view but leaves
    // the camera's distance at 9.
    player->Die();
    EXPECT_FLOAT_EQ(vcam->cameraDistance, 9);
    player->ActiveIfAlive();  // dead: no refocus
    EXPECT_FLOAT_EQ(vcam->cameraDistance, 9);
    // Unlike ActiveIfAlive, this moves the camera back even for a dead player. The saved view is
    // still first person, so 4.5 rather than 0.1 shows that the current view decides.
    player->SmoothRefocus();
    EXPECT_TRUE(cameraController->IsFollowing(rotator->CFT()));
    EXPECT_FLOAT_EQ(vcam->cameraDistance, kTps);
}

// The item action: the pick-up lands at the animation's action moment, not when it starts.
TEST_F(PlayerLifeCycleTest, APickUpTakesTheItemAtTheActionMomentThenFinishes) {
    auto collectClip = std::make_shared<engine::AudioClip>();
    collectClip->samples.assign(2205, 0.0f);
    sounds->Collect = collectClip;
    auto record = std::make_shared<ItemDataZ>();
    record->ID = "key";
    record->InfinityQuantity = false;
    auto* item = engine::GameObject::Create("Key").AddComponent<ItemQv>();
    item->Data = record;
    engine::GameObject& chest = engine::GameObject::Create("Chest");
    chest.GetTransform().SetPosition({3, 0, 0});
    int finished = 0;
    player->PickUp(*item, &chest.GetTransform(), [&] { ++finished; });
    ASSERT_TRUE(characterAnimator->IsDoingAction);
    EXPECT_EQ(animator->GetInteger("ActionType"), static_cast<int>(ActionType::Item));
    // Just the action's own sound so far; the collect sound belongs to the moment the item is
    // taken.
    EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{actionClip});
    glm::vec3 facing = graphic->GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1, 1e-3);  // turned toward the chest at once
    EXPECT_EQ(record->Quantity(), 0);

    // Adds 10 instead of 1, so a callback from the refused call would show up in the total,
    // whether it ran now or later.
    player->PickUp(*item, nullptr, [&] { finished += 10; });  // refused while the first one runs
    // The cue is sent by hand, so the moment of taking does not depend on a clip being played.
    characterAnimator->eventTrigger->OnAnimationEvent("Action");
    EXPECT_EQ(record->Quantity(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{collectClip});
    // 70 frames are 1.17 s, past the 1 s action time. The repeated checks show that the end of the
    // action neither takes the item again nor calls back a second time.
    Frames(70);  // the action ends
    EXPECT_FALSE(characterAnimator->IsDoingAction);
    EXPECT_EQ(record->Quantity(), 1);
    EXPECT_EQ(finished, 1);
}

// The skin and the hat in use dress the player once the lists are loaded, and a new hat in use
// goes straight onto its head.
TEST_F(PlayerLifeCycleTest, ThePlayerWearsTheSkinAndTheHatInUse) {
    auto* data = engine::GameObject::Create("Data").AddComponent<DataManagerQv>();
    // Loading goes on over several frames; the limit of 300, or 5 s, turns a load that never ends
    // into a failed assert instead of a hang.
    for (int i = 0; i < 300 && !data->IsLoaded(); ++i) Frames(1);
    ASSERT_TRUE(data->IsLoaded());
    ASSERT_TRUE(data->Hats && data->ShopSkins);
    Frames(1);  // the player's wait for the lists ends
    CharacterModelQv* m = graphic->GetModel();
    ASSERT_NE(m, model);  // the hand-made model gave way to the skin in use
    EXPECT_EQ(m->GetGameObject().Name(), "CharacterRunner");
    auto* hats = m->GetComponent<HatManagerQv>();
    ASSERT_NE(hats, nullptr);
    EXPECT_EQ(hats->CurrentHat(), nullptr);  // the first hat is the bare head

    // Looks for a hat that has a model and belongs to the head slot; entries without a model, such
    // as the bare head, cannot show up under a slot. The loop runs on after a match, so the last
    // one is used.
    std::shared_ptr<HatDataZ> cap;
    for (auto& d : data->Hats->Datas) {
        auto hat = std::dynamic_pointer_cast<HatDataZ>(d);
        if (hat && hat->ModelTemplate && hat->Slot == static_cast<int>(HatSlot::Hat)) cap = hat;
    }
    ASSERT_TRUE(cap);
    data->Hats->Use(cap.get());
    ASSERT_NE(hats->CurrentHat(), nullptr);
    EXPECT_EQ(hats->CurrentHat()->GetTransform().Parent(), hats->slots.at(0).Get());
    data->Hats->Use(data->Hats->Datas.front().get());
    EXPECT_EQ(hats->CurrentHat(), nullptr);
}

TEST_F(PlayerLifeCycleTest, ADeadPlayerStillFallsButNoLongerChecksTheGround) {
    Floor();
    player->IsActivated = true;
    Place({0, 4, 0});
    player->Die();
    std::vector<int> counts;
    // Subscribed after the death, so reports from the setup are not counted. An empty list then
    // stands for a ground check that never reported.
    auto sub = PlayerQv::OnUpdateJumpCount.Subscribe([&](int n) { counts.push_back(n); });
    Frames(60);
    EXPECT_NEAR(player->GetTransform().Position().y, 0, 0.05f);  // it fell to the floor
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(characterAnimator->CurrentState, AnimationState::Dead);  // no state selection while dead
}

// No frame runs between the input and the checks, so the zeros show that the input call itself
// drops the stick.
TEST_F(PlayerLifeCycleTest, AnInactivePlayerIgnoresInputAndHangsStill) {
    Place({0, 4, 0});
    player->IsActivated = false;
    player->OnChangeMovementInput({0, 1});
    EXPECT_EQ(player->charVelocity, glm::vec3(0));
    EXPECT_EQ(player->moveMagnitude, 0);
}

// Inactive or climbing, the frame stops before gravity and the checks; the push still fades.
TEST_F(PlayerLifeCycleTest, InactiveOrClimbingTheFrameStopsBeforeMovement) {
    for (bool climbing : {false, true}) {
        SCOPED_TRACE(climbing ? "climbing" : "inactive");
        Place({0, 4, 0});
        // Each pass has exactly one reason to stop: the first is inactive and not climbing, the
        // second active and climbing.
        player->IsActivated = climbing;
        player->IsClimbing = climbing;
        player->envForce = {4, 0, 0};
        std::vector<int> counts;
        auto sub = PlayerQv::OnUpdateJumpCount.Subscribe([&](int n) { counts.push_back(n); });
        Frames(30);
        EXPECT_NEAR(glm::distance(player->GetTransform().Position(), glm::vec3(0, 4, 0)), 0, 1e-4);
        // The push has shrunk while the position stayed put, so the fading comes before the early
        // stop and the movement after it.
        EXPECT_LT(player->envForce.x, 4);
        EXPECT_TRUE(counts.empty());
        player->IsClimbing = false;
    }
}

TEST_F(PlayerLifeCycleTest, WhileAnActionPlaysThereIsNoGravityNoGroundCheckAndNoSecondAction) {
    Floor();
    player->IsActivated = true;
    Place({0, 3, 0});
    int finished = 0;
    player->Action(ActionType::Open, nullptr, nullptr, [&] { ++finished; });
    ASSERT_TRUE(characterAnimator->IsDoingAction);
    EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{actionClip});
    EXPECT_FALSE(player->CanAction());
    player->Action(ActionType::Click, nullptr, nullptr, nullptr);  // refused
    EXPECT_TRUE(TakePlayed().empty());
    std::vector<int> counts;
    auto sub = PlayerQv::OnUpdateJumpCount.Subscribe([&](int n) { counts.push_back(n); });
    player->isGrounded = false;
    player->NormalJump();  // a jump during an action changes the velocity, not the animation state
    EXPECT_GT(player->charVelocity.y, 7);
    // The jump may report a count of its own; clearing the list leaves just what the following
    // frames publish.
    counts.clear();
    AnimationState state = characterAnimator->CurrentState;
    float y = player->GetTransform().Position().y;
    // Half of the 1 s action. The height holds although the upward speed is above 7, so the
    // velocity is kept but not applied.
    Frames(30);
    EXPECT_NEAR(player->GetTransform().Position().y, y, 1e-4);
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(characterAnimator->CurrentState, state);
    // 90 frames in all, which leaves about half a second after the action for the kept velocity to
    // lift the player.
    Frames(60);  // the action time (1 s) ends and the jump goes on
    EXPECT_EQ(finished, 1);
    EXPECT_GT(player->GetTransform().Position().y, y + 0.5f);
}

TEST_F(PlayerLifeCycleTest, TeleportLeavesTheOldVolumesAndEntersTheNewOnesInTheSameCall) {
    std::vector<std::string> log;
    // The volumes are 3 wide around x = 0 and x = 20, so A ends at 1.5 and B starts at 18.5, and
    // the player is never in both.
    for (auto [name, x] : {std::pair{"A", 0.0f}, std::pair{"B", 20.0f}}) {
        engine::GameObject& volume = Box({x, 1, 0}, {3, 3, 3}, "Untagged", true);
        volume.SetName(name);
        volume.AddComponent<LoggingVolume>()->log = &log;
    }
    Place({0, 0.5f, 0});
    Frames(2);
    ASSERT_EQ(log, std::vector<std::string>{"enter A"});
    log.clear();
    player->SetPosition(glm::vec3(20, 0.5f, 0), engine::Transform::EulerToQuat({20, 90, 10}));
    // Checked before a frame runs: SetPosition itself must report the exit and then the entry.
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter B"}));
    glm::vec3 e = player->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);  // only the yaw is kept
    EXPECT_NEAR(e.z, 0, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_TRUE(player->Controller()->Enabled());
    Frames(3);
    // The log is unchanged, so the physics steps do not report the same crossing a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter B"}));  // the physics agrees
}

// A death or a teleport in the middle of a climb must not leave the player frozen.
TEST_F(PlayerLifeCycleTest, ReviveAndTeleportEndAClimb) {
    for (bool teleport : {false, true}) {
        SCOPED_TRACE(teleport ? "teleport" : "revive");
        // Builds the state of a climb by hand: the flags set, the controller off and a tween
        // running under the climb's id.
        player->IsClimbing = player->IsClimbingStep1 = player->IsClimbingLadder = true;
        player->Controller()->SetEnabled(false);
        float climbed = 0;
        // The tween writes to climbed by reference and would run for a full second, longer than
        // this pass, so the revive or teleport has to end it before the variable goes out of
        // scope.
        engine::Tweens::To([&] { return climbed; }, [&](float v) { climbed = v; }, 1.0f, 1.0f)
            .SetId(PlayerQv::ClimbTweenId);
        Frames(2);
        // Proves that the tween was moving, without which the standstill checked below would mean
        // nothing.
        ASSERT_GT(climbed, 0);
        if (teleport) {
            player->SetPosition(glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
        } else {
            player->Die(true, true);
            player->Revive();
        }
        EXPECT_FALSE(player->IsClimbing);
        EXPECT_FALSE(player->IsClimbingStep1);
        EXPECT_FALSE(player->IsClimbingLadder);
        EXPECT_TRUE(player->Controller()->Enabled());
        float at = climbed;
        Frames(5);
        EXPECT_EQ(climbed, at);  // the climb tween is gone
    }
}

}  // namespace
}  // namespace player_test
