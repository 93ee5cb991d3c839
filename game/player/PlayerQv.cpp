/*
 * Drives the player: input, movement, landing, actions, view changes, death and revival. Stick
 * events write the horizontal part of charVelocity, while Update adds gravity, moves the
 * controller, probes the ground from the new position and then handles jumps, vertical flight or
 * swimming speed and the animation state. envForce is a second velocity that is added to each move
 * and fades by itself. Flags such as IsClimbing, IsSwimming, IsAlive and IsActivated decide which
 * steps run, so code that changes them must respect Update's order. The small bridge methods at
 * the end tolerate a missing graphic, model, animator or rotator.
 */
#include "game/player/PlayerQv.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/HatDataZ.h"
#include "game/data/ItemDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/data/WorldDataZ.h"
#include "game/player/CastExtension.h"
#include "game/player/CharacterSoundConfigZ.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/player/camera/RotatorQv.h"
#include "game/player/carry/InventoryUIQv.h"
#include "game/player/carry/ItemQv.h"
#include "game/player/carry/StorageManagerQv.h"
#include "game/player/camera/VirtualCameraControllerQv.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "game/player/input/ControlPositionJoyStick.h"
#include "game/player/input/InputManagerQv.h"
#include "game/player/input/UITouchPanelQv.h"
#include "game/player/trigger/PlayerTriggerContracts.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"
#include "game/player/trigger/TagNamesQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/Vibrator.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/util/GameAnalytics.h"
#include "game/world/interact/InteractableObjectQv.h"
#include "game/world/interact/InteractableTriggerQv.h"

namespace {

using engine::Input;
using engine::Key;

// Shared by players without an authored asset. It is only constructed, never loaded, so it holds
// the code defaults and OnLoaded does not run on it.
const PlayerMoveConfigsQv& DefaultMoveConfigs() {
    static const PlayerMoveConfigsQv defaults;
    return defaults;
}

float Yaw(const glm::quat& q) {
    return engine::Transform::QuatToEuler(q).y;
}

glm::quat YawRotation(float degrees) {
    return engine::Transform::EulerToQuat({0, degrees, 0});
}

// Halfway from `a` to `b` along the shorter arc [degrees].
float HalfwayAngle(float a, float b) {
    // Adding 540 (360 + 180) before the modulo and taking 180 off after it wraps the difference
    // into -180..180, given inputs less than 540 apart. From 350 to 10: -340 + 540 = 200, minus
    // 180 gives 20, so the result is 360, not 180. The result itself is not wrapped.
    float delta = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return a + delta * 0.5f;
}

}  // namespace

void PlayerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("moveConfigs", moveConfigs);
    v("soundConfigs", soundConfigs);
    // The key walkDelay sets the step interval inside walkCaller, which CheckFootStep uses.
    v("walkDelay", walkCaller.timeDelay);
    v("_mcamera", _mcamera);
    v("graphic", graphic);
    v("groundParticle", groundParticle);
    v("landParticle", landParticle);
    v("shield", shield);
    v("isTPS", isTPS);
    v("rotator", rotator);
    v("triggerManager", triggerManager);
    v("storage", storage);
    v("storageUI", storageUI);
    v("attacker", attacker);
}

const PlayerMoveConfigsQv& PlayerQv::Configs() const {
    return moveConfigs ? *moveConfigs : DefaultMoveConfigs();
}

// --- creation and start -------------------------------------------------------------------

void PlayerQv::Awake() {
    controller = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
    if (!attacker) attacker = engine::Ref<InteractableTriggerQv>(GetComponentInChildren<InteractableTriggerQv>());
    // Subscribed in Awake so that the model change UpdateData may start later already reaches
    // OnChangeModel.
    ConnectParts();
    isGrounded = true;
    IsAlive = true;
}

void PlayerQv::Start() {
    // Also clears IsInvincible, so the player starts vulnerable whatever state the shield object
    // was authored in.
    ToggleShield(false);
    ToggleView(DataManagerQv::IsTPS());
    StartRoutine(WaitForData());
}

void PlayerQv::OnDestroy() {
    // Several of these subscriptions are to static events that outlive the player, so they are
    // dropped with it.
    subscriptions_.clear();
}

engine::Routine PlayerQv::WaitForData() {
    // The data manager may not exist yet or may still be loading, so both are polled before skin,
    // hat and storage are read.
    co_await engine::WaitUntil{[] { return DataManagerQv::Ins() && DataManagerQv::Ins()->IsLoaded(); }};
    UpdateData();
}

void PlayerQv::UpdateData() {
    DataManagerQv* data = DataManagerQv::Ins();
    if (data && data->ShopSkins) {
        // When the entry in use is missing or is not a skin, the cast gives null and the present
        // model stays.
        if (auto skin = std::dynamic_pointer_cast<SkinDataZ>(data->ShopSkins->Using())) ChangeSkin(skin);
    }
    WearUsingHat();
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    // Storage and its UI are set up only when a world is running; the skin and hat above are
    // applied either way.
    if (!gameplay || !gameplay->currentWorld) return;
    if (StorageManagerQv* s = storage.Get()) s->Init();
    if (InventoryUIQv* ui = storageUI.Get()) ui->InitItems();
}

// --- per-frame order ----------------------------------------------------------------------

void PlayerQv::Update() {
    // Update's order matters. The rotator turns and envForce fades even while climbing, acting or
    // deactivated, but everything from UpdateCharacter on stops then, gravity included.
    if (Input::GetKeyDown(Key::G)) IsSpeedUp = !IsSpeedUp;
    UpdateRotator();
    if (!HasGraphic()) return;
    ShowGroundParticle(isGrounded && isMoving);
    // The vehicle is hidden for the length of a climb and shown again on the first frame after it.
    GraphicShowVehicle(!IsClimbing);
    UpdateEnvForce();
    if (IsClimbing || !IsActivated || IsDoingAction()) return;
    // Comes before the IsAlive test so that a dead body still falls. GroundCheck is skipped for
    // it, so its downward speed keeps growing to MinFallVelocity; Revive resets that.
    UpdateCharacter();
    if (!IsAlive) return;
    CheckAction();
    CheckLadder();
    CheckClimb();
    // Asked again because CheckAction may have started an action this frame, and Look has then
    // just turned the body to its target.
    if (isTPS && !IsDoingAction()) GraphicUpdateRotation();
    // Runs after the move, so it probes from the new position, and before the jump test, so a
    // landing on this frame has already reset jumpCount and the player can jump at once.
    GroundCheck();
    CheckDeadGround();
    if (InputPressedJump()) NormalJump();
    CheckKeyboardShortcuts();
    // Writes charVelocity.y last, so the value takes effect in the next frame's move.
    UpdateFlyVelocity();
    UpdateAnimationState();
}

void PlayerQv::CheckKeyboardShortcuts() {
    if (Input::GetKey(Key::E)) {
        // These shortcuts pass no target and no callbacks, so they play the action without
        // interacting with anything.
        if (Input::GetKeyDown(Key::Alpha1)) Action(ActionType::Click, nullptr, nullptr, nullptr);
        if (Input::GetKeyDown(Key::Alpha2)) Action(ActionType::Attack, nullptr, nullptr, nullptr);
        if (Input::GetKeyDown(Key::Alpha3)) Action(ActionType::Open, nullptr, nullptr, nullptr);
        if (Input::GetKeyDown(Key::Alpha4)) Action(ActionType::Item, nullptr, nullptr, nullptr);
    }
    if (Input::GetKey(Key::P)) {
        if (Input::GetKeyDown(Key::Alpha1)) AnimatorSetCarryType(CarryType::Normal);
        if (Input::GetKeyDown(Key::Alpha2)) AnimatorSetCarryType(CarryType::Rocket);
    }
}

void PlayerQv::CheckAction() {
    // Action() tests this again, but here it keeps PopInteractableItem from being called when the
    // action could not start.
    if (!CanAction()) return;
    InteractableTriggerQv* detector = attacker.Get();
    InteractableObjectQv* target = detector ? detector->PopInteractableItem() : nullptr;
    if (!target) return;
    // The needed item is put in hand before the action starts, so it is held by the time Interact
    // runs.
    if (target->RequireItem) {
        if (StorageManagerQv* s = storage.Get()) s->HoldIfContain(*target->RequireItem);
    }
    engine::Ref<PlayerQv> self(this);
    engine::Ref<InteractableObjectQv> object(target);
    Action(
        target->ActionType, target->ActionPoint.Get(),
        [self, object] {
            PlayerQv* me = self.Get();
            InteractableObjectQv* o = object.Get();
            if (!me || !o) return;
            KeloExtension::Vibrator::SoftVibrate();
            o->Interact(*me);
        },
        nullptr);
}

// --- life cycle ---------------------------------------------------------------------------

void PlayerQv::Die(bool canRevive, bool mustDie) {
    if ((IsInvincible && !mustDie) || !IsAlive) return;
    // The death is shown in the TPS view whatever the player chose; Revive goes back to the chosen
    // one.
    ToggleView(true);
    LogDeath();
    PlayDieSound();
    KeloExtension::Vibrator::SoftVibrate();
    charVelocity = glm::vec3(0);
    envForce = glm::vec3(0);
    ClearClimb();  // a dead body does not finish the pull onto the ledge
    // The state stays, because UpdateAnimationState leaves the animator alone while IsAlive is
    // false.
    AnimatorChangeState(AnimationState::Dead);
    IsAlive = false;
    ClosePlayScreen();
    engine::Ref<PlayerQv> self(this);
    engine::Tweens::DelayedCall(
        2.0f,
        [self, canRevive] {
            if (PlayerQv* me = self.Get()) me->OpenDeathScreen(canRevive);
        },
        true)
        .SetLink(*this);
    OnDead.Raise();
}

void PlayerQv::LogDeath() {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    CheckPointManagerQv* rooms = gameplay ? gameplay->RoomManager() : nullptr;
    std::shared_ptr<WorldDataZ> world = gameplay ? gameplay->currentWorld : nullptr;
    // Without a gameplay manager, room manager or world the event is still sent, with empty text
    // for what is unknown.
    GameAnalytics::LogEvent("player_die",
                            {AnalyticsParam::Text("room_id", rooms ? rooms->CurrentRoomID() : std::string()),
                             AnalyticsParam::Text("Mode", world ? world->Description : std::string()),
                             DataManagerQv::ViewParam()});
}

// Brings the player back where it stands; moving it to a checkpoint is a separate SetPosition
// call. OnRevive comes last, so listeners see a living player with the view restored.
void PlayerQv::Revive() {
    OpenPlayScreen();
    IsAlive = true;
    if (GameplayManagerQv* gameplay = GameplayManagerQv::Ins()) gameplay->ResetPlayerParent();
    // The dead body kept gaining fall speed. With gravity 25 it reaches the -30 limit after 1.2 s,
    // and without this reset the player would start out at that speed.
    charVelocity.y = 0;
    ClearClimb();
    IsSwimming = false;  // the water tells again if the player is still in it
    RotatorRefocus(false);
    ToggleView(DataManagerQv::IsTPS());
    OnRevive.Raise();
}

// Breaks off a climb at whatever stage it is in. It is harmless when no climb is running, so
// death, revival and teleports call it without asking.
void PlayerQv::ClearClimb() {
    IsClimbing = false;
    IsClimbingStep1 = false;
    IsClimbingLadder = false;
    // AnimatorClimb's delayed call carries the same id, so a pending pull-up is cancelled as well.
    engine::Tweens::Kill(engine::TweenId(std::string(ClimbTweenId)));
    // A climb moves the capsule with the controller switched off; never leave it off.
    if (engine::CharacterController* c = controller.Get(); c && !c->Enabled()) c->SetEnabled(true);
}

void PlayerQv::ActiveIfAlive() {
    // Set even for a dead player, so that Update and input work again after Revive, which opens
    // the play screen itself.
    IsActivated = true;
    if (!IsAlive) return;
    SmoothRefocus();
    OpenPlayScreen();
}

void PlayerQv::Deactive() {
    IsActivated = false;
    ClosePlayScreen();
}

void PlayerQv::SmoothRefocus() {
    RotatorRefocus(true);
}

void PlayerQv::SetPosition(const engine::Transform& point, bool refocus) {
    if (refocus) RotatorRefocus(false);
    SetPosition(point.Position(), point.Rotation());
}

// Teleports in a fixed order: leave the triggers at the old place, clear motion and climb state,
// write the transform with the controller off, then enter the triggers at the new place.
void PlayerQv::SetPosition(const glm::vec3& position, const glm::quat& rotation) {
    TriggersExit();
    StopMove();
    // Forgets the fall so far; otherwise the first landing at the new place could count as a hard
    // one.
    minVelY = 0;
    // Must come before the controller is switched off below, because it switches a disabled
    // controller back on.
    ClearClimb();
    IsSwimming = false;
    engine::CharacterController* c = controller.Get();
    if (c) c->SetEnabled(false);
    engine::Transform& t = GetTransform();
    t.SetPositionAndRotation(position, rotation);
    // Keeps only the yaw, so a tilted spawn point does not tilt the capsule. The graphic then gets
    // this levelled rotation, not the one passed in.
    t.SetLocalEulerAngles({0, t.LocalEulerAngles().y, 0});
    GraphicSetTargetRotation(t.Rotation());
    if (c) c->SetEnabled(true);
    TriggersEnter();
}

// Invincibility and the visible shield change together; the flag is set even when no shield object
// is assigned.
void PlayerQv::ToggleShield(bool active) {
    IsInvincible = active;
    if (engine::GameObject* s = shield.Get()) s->SetActive(active);
}

// Applies one of the two views to camera, graphic, capsule and rotator together. The capsule
// radius differs by view, and the ground casts take their size from it, so they follow without
// further calls.
void PlayerQv::ToggleView(bool value) {
    CameraToggleCollider(value);
    isTPS = value;
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    const GameConfigsZ* configs = gameplay ? gameplay->Configs() : nullptr;
    // Default view values serve when there is no gameplay manager or it has no configs.
    static const ViewConfigs fallback;
    const ViewConfigs& view = configs ? configs->View(value) : fallback;
    GraphicToggleView(value);
    if (engine::CharacterController* c = controller.Get()) c->SetRadius(view.PlayerRadius);
    GraphicSetLocalPosition(view.GraphicLocalPosition);
    RotatorToggleView(value);  // it moves itself to the view's CFTLocalPosition
    CameraResetFollowDistance(view.CameraDistance);
}

void PlayerQv::ChangeSkin(const std::shared_ptr<SkinDataZ>& skin) {
    if (skin) GraphicChangeModel(*skin);
}

void PlayerQv::WearUsingHat() {
    DataManagerQv* data = DataManagerQv::Ins();
    CharacterGraphicQv* g = graphic.Get();
    if (!data || !data->Hats || !g) return;
    // A null from the cast is passed on too, so ChangeHat is called even when no hat is in use.
    g->ChangeHat(std::dynamic_pointer_cast<HatDataZ>(data->Hats->Using()));
}

// --- actions ------------------------------------------------------------------------------

void PlayerQv::Action(ActionType type, const engine::Transform* target, Callback callback, Callback finish) {
    if (!CanAction()) return;
    if (target) Look(*target);
    if (soundConfigs) {
        // Each clip in the list is played together, unlike the landing and jump sounds, where one
        // is picked at random.
        for (const auto& clip : soundConfigs->actionSounds) PlaySound(clip);
    }
    // The hit lands once per action, however many times the clip raises its moment.
    auto once = [callback = std::move(callback), done = false]() mutable {
        if (done || !callback) return;
        // Marked before the call, so a callback that raises the moment again does not run twice.
        done = true;
        callback();
    };
    AnimatorAction(type, std::move(once), std::move(finish));
}

void PlayerQv::PickUp(ItemQv& item, const engine::Transform* target, Callback finish) {
    if (!CanAction()) return;
    // Whatever is in hand goes to the backpack before the new item is taken.
    if (StorageManagerQv* s = storage.Get()) s->StoreAllInBackpack();
    engine::Ref<PlayerQv> self(this);
    engine::Ref<ItemQv> taken(&item);
    Action(
        ActionType::Item, target,
        [self, taken, finish = std::move(finish)] {
            PlayerQv* me = self.Get();
            ItemQv* it = taken.Get();
            // The item may have been destroyed or returned to its pool between the start of the
            // clip and the hit; then nothing is collected and finish is not called.
            if (!me || !it || it->IsInPool()) return;
            me->Collect(*it);
            if (finish) finish();
        },
        nullptr);
}

void PlayerQv::Collect(ItemQv& item) {
    KeloExtension::Vibrator::SoftVibrate();
    if (soundConfigs) PlaySound(soundConfigs->Collect);
    if (item.Data) item.Data->Collect(1);
    if (StorageManagerQv* s = storage.Get()) s->Collect(&item);
}

void PlayerQv::Attack(BossQv& boss) {
    if (!IsAlive) return;
    if (StorageManagerQv* s = storage.Get()) s->Attack(boss);
}

void PlayerQv::Look(const engine::Transform& target) {
    glm::vec3 d = target.Position() - GetTransform().Position();
    d.y = 0;
    // A target straight above or below, or within 0.0001 units on the ground plane, gives no
    // direction, and normalizing it would divide by zero.
    if (glm::dot(d, d) < 1e-8f) return;
    // Negated because quatLookAt aims -Z at the target while the character faces +Z. Only the
    // graphic turns; the player's own transform stays.
    GraphicSetRotation(glm::quatLookAt(glm::normalize(-d), glm::vec3(0, 1, 0)));
}

// --- movement -----------------------------------------------------------------------------

float PlayerQv::targetMoveSpeed() const {
    const PlayerMoveConfigsQv& c = Configs();
    // The ladder speed replaces the sum, boosts included. Off a ladder the defaults add up: 5 on
    // foot, 10 with a vehicle, 20 with a vehicle and speed-up.
    if (IsClimbingLadder) return c.ClimbLadderSpeed;
    float speed = c.BaseMoveSpeed;
    if (GraphicHasVehicle()) speed += c.VehicleBoostSpeed;
    if (IsSpeedUp) speed += c.BoostSpeedValue;
    return speed;
}

glm::vec3 PlayerQv::GetMoveDirection(glm::vec2 input) const {
    // The scene camera lives in the camera rig, outside the player's template: without an
    // authored one, the main camera turns the input.
    engine::Camera* cam = _mcamera.Get();
    if (!cam) cam = engine::Camera::Main();
    // Only the camera's yaw is used, so looking up or down does not slow the walk. Without a
    // camera the input is taken along the world axes.
    float yaw = cam ? Yaw(cam->GetTransform().Rotation()) : 0;
    return YawRotation(yaw) * glm::vec3(input.x, 0, input.y);
}

// Runs on stick events, not per frame: the velocity set here stays in charVelocity and
// UpdateCharacter applies it until the next event or a reset such as EnterGround's.
void PlayerQv::OnChangeMovementInput(glm::vec2 input) {
    if (!IsActivated || !IsAlive) return;
    moveMagnitude = glm::length(input);
    GraphicSetSpeed(moveMagnitude > 0.01f ? 1.0f : 0.0f);
    glm::vec3 direction = GetMoveDirection(input);
    float speed = targetMoveSpeed();
    // The input is not normalized, so a half-pushed stick gives half speed: 0.5 times 5 is 2.5
    // units/s.
    charVelocity.x = direction.x * speed;
    charVelocity.z = direction.z * speed;
    isMoving = moveMagnitude > 0.01f;
    if (isMoving) {
        OnMove.Raise();
        CheckFootStep();
        glm::vec3 flat(direction.x, 0, direction.z);
        if (isTPS && glm::dot(flat, flat) > 1e-10f) {
            // quatLookAt looks down -Z; the character faces +Z.
            lookRotate = glm::quatLookAt(glm::normalize(-flat), glm::vec3(0, 1, 0));
            // Down counts only while the look panel is untouched, the same rule as in
            // UpdateFlyVelocity, so both agree on whether the player is diving.
            bool steering = InputPressingUp() || (InputPressingDown() && !LookPanelTouched());
            if (IsSwimming && steering) {
                glm::vec3 look = engine::Transform::QuatToEuler(lookRotate);
                glm::vec3 swim = engine::Transform::QuatToEuler(swimRotate);
                GraphicSetTargetRotation(engine::Transform::EulerToQuat(
                    {HalfwayAngle(look.x, swim.x), look.y, HalfwayAngle(look.z, swim.z)}));
            } else {
                GraphicSetTargetRotation(lookRotate);
            }
        }
    }
    // Outside TPS the body faces where the rotator looks, even when the stick is at rest.
    if (!isTPS) GraphicSetRotation(YawRotation(Yaw(RotatorWorldRotation())));
}

void PlayerQv::UpdateRotateInput(glm::vec2 input) {
    RotatorUpdateInput(input);
}

void PlayerQv::UpdateCharacter() {
    engine::CharacterController* c = controller.Get();
    // A climb moves the player with the controller off, and then neither gravity nor velocity may
    // be applied.
    if (!c || !c->Enabled()) return;
    const PlayerMoveConfigsQv& cfg = Configs();
    float dt = engine::Time::DeltaTime();
    if (!IsFlying()) {
        // At 50 frames per second gravity 25 takes off 0.5 units/s each frame until
        // MinFallVelocity stops it. This happens in water too, but UpdateFlyVelocity overwrites
        // the result each frame, so it does not build up there.
        charVelocity.y -= cfg.Gravity * dt;
        charVelocity.y = std::max(charVelocity.y, cfg.MinFallVelocity);
    }
    c->Move((charVelocity + envForce) * dt);
}

void PlayerQv::UpdateEnvForce() {
    // Takes off a share of the force each frame: 0.02 s times 3 is 6%. The clamp matters on long
    // frames, where a share above 1 would reverse the force.
    float k = std::clamp(engine::Time::DeltaTime() * Configs().EnvReduceSpeed, 0.0f, 1.0f);
    envForce -= envForce * k;
}

// Works with GroundCastRadius. With radius 0.5 the centre starts 0.51 above the origin and the
// sphere measures 0.49, so its lowest point starts 0.02 above the origin and not inside the floor.
glm::vec3 PlayerQv::GroundCastOffset() const {
    engine::CharacterController* c = controller.Get();
    return {0, (c ? c->Radius() : 0.5f) + 0.01f, 0};
}

float PlayerQv::GroundCastRadius() const {
    engine::CharacterController* c = controller.Get();
    return (c ? c->Radius() : 0.5f) - 0.01f;
}

float PlayerQv::GroundCastDistance() const {
    return Configs().GroundCast.Distance;
}

// Decides whether the player stands, and handles landing, edge slip and the fall record. Runs
// after the move; NormalJump depends on the jump count it resets.
void PlayerQv::GroundCheck() {
    if (IsClimbing) return;
    // Flying in water counts as standing, without any cast, so no landing or fall is recorded.
    if (IsFlying() && IsSwimming) {
        IsJumping = false;
        isGrounded = true;
        minVelY = 0;
        SetJumpCount(0);
        return;
    }
    const PlayerMoveConfigsQv& cfg = Configs();
    engine::Transform& t = GetTransform();
    CastResultData& cast =
        CastExtension::SphereCast(t, cfg.GroundCast.Direction, GroundCastOffset(), GroundCastRadius(),
                                  GroundCastDistance(), cfg.GroundCast.Layer, true);
    float v = charVelocity.y + envForce.y;
    // A rising player is airborne even with floor under the sphere; otherwise the first frames of
    // a jump would count as landing and reset the jump count. minVelY keeps the fastest fall for
    // EnterGround.
    if (!cast.IsHit || v >= 0) {
        minVelY = std::min(minVelY, v);
        isGrounded = false;
        return;
    }
    // Read everything of the hit before anything else can cast.
    const glm::vec3 hitPoint = cast.hit.point;
    engine::Collider* hitCollider = cast.hit.collider;
    const glm::vec3 position = t.Position();
    engine::CharacterController* c = controller.Get();
    glm::vec3 axis = position + (c ? c->Center() : glm::vec3(0));
    glm::vec2 off(hitPoint.x - axis.x, hitPoint.z - axis.z);
    // The contact lies too far from the capsule axis, as on a ledge, so the player is pushed off
    // it horizontally. An offset of 0.3 at 0.02 s and factor 8 adds 0.048 units/s per frame, and
    // UpdateEnvForce fades it again.
    if (glm::length(off) > cfg.NoSlipDistance) {
        glm::vec3 push = (position - hitPoint) * engine::Time::DeltaTime() * cfg.EdgeFallFactor;
        envForce.x += push.x;
        envForce.z += push.z;
    }
    if (hitCollider) {
        if (auto* ground = hitCollider->GetGameObject().GetComponent<IGroundObjectQv>()) {
            // Called on each check that finds this ground, not just at the first touch. If the
            // object asks to be skipped, grounded state, jump count and fall record stay as they
            // were.
            ground->OnPlayerLanded(*this);
            if (ground->IsSkipPlayerLanded(*this)) return;
        }
    }
    // Stops gravity from piling up while standing. It is -1 and not 0 because the test above
    // treats a speed of 0 or more as airborne. On the frame a jump lands IsJumping is still set,
    // so this takes hold at the next check.
    if (!IsJumping && position.y - hitPoint.y < 0.3f) charVelocity.y = -1;
    lastTimeInGround = engine::Time::GameTime();
    // Must come before isGrounded and minVelY are overwritten below: the first tells a landing
    // from standing, the second how hard it was.
    if (!isGrounded && !IsFlying() && !IsSwimming) EnterGround();
    SetJumpCount(0);
    IsJumping = false;
    minVelY = charVelocity.y + envForce.y;
    isGrounded = true;
}

// Grades the landing by the fastest fall speed, hardest first, because a hard fall also passes the
// normal test. With the defaults -20 is hard, -12 is normal with particles and a landing sound,
// and -5 gives the sound alone.
void PlayerQv::EnterGround() {
    if (!IsAlive || (IsFlying() && IsSwimming)) return;
    // The player stops on touchdown and moves on with the next stick event.
    charVelocity.x = charVelocity.z = 0;
    const PlayerMoveConfigsQv& cfg = Configs();
    if (minVelY <= cfg.HardLandingVelocity) {
        if (engine::ParticleSystem* p = landParticle.Get()) p->Play();
        if (soundConfigs) PlaySound(CharacterSoundConfigZ::Random(soundConfigs->hardLandingSounds));
        AnimatorLanding(LandingType::Hard);
        return;
    }
    if (minVelY <= cfg.NormalLandingVelocity) {
        if (engine::ParticleSystem* p = landParticle.Get()) p->Play();
        AnimatorLanding(LandingType::Normal);
    }
    if (soundConfigs) PlaySound(CharacterSoundConfigZ::Random(soundConfigs->landingSounds));
}

// Looks further down than GroundCheck, 6 units by default, so a deadly floor is reported before it
// is touched. The event can be raised on several frames of one fall.
void PlayerQv::CheckDeadGround() {
    // Standing holds the speed at -1, so the long cast is made only in a real fall.
    if (charVelocity.y + envForce.y > -5) return;
    const PlayerMoveConfigsQv& cfg = Configs();
    CastResultData& cast =
        CastExtension::SphereCast(GetTransform(), cfg.GroundCast.Direction, GroundCastOffset(),
                                  GroundCastRadius(), cfg.CastDeadGroundDistance, cfg.DeadGroundLayer, false);
    if (!cast.IsHit || !cast.hit.collider) return;
    engine::GameObject& hit = cast.hit.collider->GetGameObject();
    if (hit.CompareTag(TagNamesQv::Trap) || hit.CompareTag(TagNamesQv::DeadGround)) OnHitTrapGround.Raise();
}

void PlayerQv::SetJumpCount(int value) {
    jumpCount = value;
    // Raised on each call, even when the value is unchanged; GroundCheck sends 0 on every grounded
    // frame.
    OnUpdateJumpCount.Raise(value);
}

void PlayerQv::NormalJump() {
    if ((IsFlying() && IsSwimming) || IsClimbingLadder) return;
    // The count is reset only by GroundCheck, so with a maximum above 1 the further jumps can be
    // made in the air.
    if (jumpCount >= maxJumpCount() || IsClimbing) return;
    OnJump.Raise();
    SetJumpCount(jumpCount + 1);
    const PlayerMoveConfigsQv& cfg = Configs();
    Jump(HighJumpOn ? cfg.HighJumpForce : cfg.NormalJumpForce);
}

void PlayerQv::Jump(float force) {
    if (soundConfigs) PlaySound(CharacterSoundConfigZ::Random(soundConfigs->jumpSounds));
    AnimatorJump();
    IsJumping = true;
    // Sets the speed instead of adding to it, so a jump during a fall rises as high as one from
    // the ground: 8 against gravity 25 gives about 8 * 8 / 50 = 1.28 units.
    charVelocity.y = force;
    // Moves at once, so the player has left the floor before the next ground probe. For a jump
    // from Update this is a second move and gravity step in the same frame.
    UpdateCharacter();
}

void PlayerQv::SupperJump(float force) {
    // Skips NormalJump's checks and its count, so it also works in mid-air and uses up no jump.
    Jump(force);
}

// Eases flyVelocity towards the button's target and, in flight or water, makes it the vertical
// speed. With the defaults at 0.02 s each step covers 8% of the gap: from 0 towards 5 it gives
// 0.4, then 0.768.
void PlayerQv::UpdateFlyVelocity() {
    const PlayerMoveConfigsQv& cfg = Configs();
    float k = std::clamp(cfg.FlyVelocityUpdateSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    // Uses the target stored on the previous frame, so a button acts one frame later. It runs on
    // land too, so leftover speed fades before the next flight or swim.
    flyVelocity += (targetFlyVelocity - flyVelocity) * k;
    if (!IsFlying() && !IsSwimming) {
        targetFlyVelocity = 0;
        return;
    }
    float target = 0, pitchOffset = 0;
    if (InputPressingUp()) {
        target = cfg.FlyVelocity;
        pitchOffset = -90;
    } else if (InputPressingDown() && !LookPanelTouched()) {
        target = -cfg.FlyVelocity;
        pitchOffset = 90;
    } else {
        // On release the current speed is still applied while it fades, so the player glides to a
        // stop.
        targetFlyVelocity = 0;
        charVelocity.y = flyVelocity;
        return;
    }
    targetFlyVelocity = target;
    if (IsSwimming) {
        // Keeps the graphic in motion when the player rises or sinks without using the stick.
        GraphicSetSpeed(1);
        glm::vec3 look = engine::Transform::QuatToEuler(lookRotate);
        swimRotate = engine::Transform::EulerToQuat({look.x + pitchOffset, look.y, look.z});
        // With the stick pushed, OnChangeMovementInput blends this pitch with the heading instead,
        // so it is applied directly only when the stick is at rest.
        if (moveMagnitude == 0) GraphicSetTargetRotation(swimRotate);
    }
    charVelocity.y = flyVelocity;
}

void PlayerQv::UpdateAnimationState() {
    if (IsClimbing || IsDoingAction() || !IsAlive) return;
    AnimationState wanted;
    // The order is the priority: a ladder beats water, and water beats ground. A jump shows
    // Falling even while isGrounded is still set.
    if (IsClimbingLadder)
        wanted = AnimationState::ClimbLadder;
    else if (IsSwimming)
        wanted = AnimationState::LocomotionSwim;
    else if ((isGrounded || IsFlying()) && !IsJumping)
        wanted = AnimationState::Locomotion;
    else
        wanted = AnimationState::Falling;
    if (!AnimatorIsInState(wanted)) AnimatorChangeState(wanted);
}

void PlayerQv::CheckFootStep() {
    if (GraphicHasVehicle() || (!isGrounded && !IsFlying() && !IsSwimming) || IsClimbing || IsDoingAction()) {
        // Keeps pushing the next step back, so the first footstep after landing or getting off a
        // vehicle comes a full interval later.
        walkCaller.SetNextTime(engine::Time::GameTime() + walkCaller.timeDelay);
        return;
    }
    // Call() is evaluated first, so the timer is also polled while swimming or flying, where no
    // step sounds.
    if (walkCaller.Call() && !IsSwimming && !IsFlying() && soundConfigs)
        PlaySound(CharacterSoundConfigZ::Random(soundConfigs->footStepRunSounds));
}

// --- derived queries ----------------------------------------------------------------------

bool PlayerQv::IsGrounded() const {
    // Wider than the isGrounded field: flight and water count as support too.
    return isGrounded || IsFlying() || IsSwimming;
}

bool PlayerQv::CanAction() const {
    return !IsClimbing && !IsDoingAction();
}

bool PlayerQv::HasJumpBuffer() const {
    // True for a short time after ground was last found: with ground at 10.0 s and the default 0.5
    // it holds until just before 10.5 s.
    return engine::Time::GameTime() < lastTimeInGround + Configs().JumpBufferTime;
}

void PlayerQv::ShowGroundParticle(bool show) {
    engine::ParticleSystem* p = groundParticle.Get();
    if (!p) return;
    // Acts only on a change, since it is called each frame and would otherwise restart the effect.
    if (show && !p->IsPlaying())
        p->Play();
    else if (!show && p->IsPlaying())
        p->Stop();
}

void PlayerQv::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* audio = KeloExtension::Audio::AudioManager::Ins()) audio->PlaySFX(clip);
}

// --- bridges to the character's other parts ----------------------------------------------

void PlayerQv::ConnectParts() {
    // The handlers hold a reference and look the player up on each event, so an event that arrives
    // after its end does nothing.
    engine::Ref<PlayerQv> self(this);
    if (CharacterGraphicQv* g = graphic.Get()) {
        subscriptions_.push_back(g->OnChangeModel.Subscribe([self](CharacterModelQv* model) {
            if (PlayerQv* me = self.Get()) me->OnChangeModel(model);
        }));
        // The hand and backpack slots belong to the model, so storage clears them when the old
        // model goes; OnChangeModel hands over the new ones.
        subscriptions_.push_back(g->OnDestroyOldModel.Subscribe([self] {
            PlayerQv* me = self.Get();
            if (StorageManagerQv* s = me ? me->storage.Get() : nullptr) s->ClearSlot();
        }));
    }
    if (StorageManagerQv* s = storage.Get()) {
        subscriptions_.push_back(s->OnChangeHolding.Subscribe([self] {
            if (PlayerQv* me = self.Get()) me->OnChangeHolding();
        }));
    }
    subscriptions_.push_back(ControlPositionJoyStick::OnChangeMoveInput.Subscribe([self](glm::vec2 input) {
        if (PlayerQv* me = self.Get()) me->OnChangeMovementInput(input);
    }));
    subscriptions_.push_back(UITouchPanelQv::OnChangeInput.Subscribe([self](glm::vec2 input) {
        if (PlayerQv* me = self.Get()) me->UpdateRotateInput(input);
    }));
    subscriptions_.push_back(DataManagerQv::OnChangeView.Subscribe([self](bool tps) {
        if (PlayerQv* me = self.Get()) me->ToggleView(tps);
    }));
    subscriptions_.push_back(DataManagerQv::OnChangeUsingSkin.Subscribe([self](SkinDataZ* skin) {
        PlayerQv* me = self.Get();
        if (me && skin) me->GraphicChangeModel(*skin);
    }));
    // The saved choice is written before the event, so the list's entry in use is the new hat.
    subscriptions_.push_back(DataManagerQv::OnChangeUsingHat.Subscribe([self](HatDataZ*) {
        if (PlayerQv* me = self.Get()) me->WearUsingHat();
    }));
}

void PlayerQv::OnChangeModel(CharacterModelQv* model) {
    if (StorageManagerQv* s = storage.Get()) {
        if (model) {
            s->SetNewSlot(model->HandSlot.Get(), model->BackPackSlot.Get());
        } else {
            s->ClearSlot();
        }
        // Stored before the animator is told, because a new model's animator has not yet heard
        // what is being carried.
        carryType_ = s->CarryingType();
    }
    if (CharacterAnimatorQv* a = model ? model->Animator() : nullptr) a->ChangeCarryType(carryType_);
}

void PlayerQv::OnChangeHolding() {
    if (StorageManagerQv* s = storage.Get()) AnimatorSetCarryType(s->CarryingType());
}

CharacterModelQv* PlayerQv::Model() const {
    CharacterGraphicQv* g = graphic.Get();
    return g ? g->GetModel() : nullptr;
}

CharacterAnimatorQv* PlayerQv::Animator() const {
    CharacterModelQv* m = Model();
    return m ? m->Animator() : nullptr;
}
void PlayerQv::UpdateRotator() {
    RotatorQv* r = rotator.Get();
    if (!r) return;
    if (!r->isTPS) r->UpdateClimbState(IsClimbingLadder, IsClimbing, IsClimbingStep1);
    // Outside TPS a climb leaves the view to UpdateClimbState above, and an action holds the view
    // still in both modes.
    if ((!r->isTPS && IsClimbing) || IsDoingAction()) return;
    r->UpdateRotation();
}
bool PlayerQv::HasGraphic() const {
    return graphic.Get() != nullptr;
}
void PlayerQv::GraphicShowVehicle(bool show) {
    if (CharacterModelQv* m = Model()) m->ActiveVehicle(show);
}
bool PlayerQv::IsDoingAction() const {
    CharacterAnimatorQv* a = Animator();
    return a && a->IsDoingAction;
}
void PlayerQv::GraphicUpdateRotation() {
    if (CharacterGraphicQv* g = graphic.Get()) g->UpdateRotation();
}
bool PlayerQv::InputPressedJump() const {
    InputManagerQv* input = InputManagerQv::Ins();
    return input && input->IsPressedJump;
}
bool PlayerQv::InputPressingUp() const {
    InputManagerQv* input = InputManagerQv::Ins();
    return input && input->IsPressingUp;
}
bool PlayerQv::InputPressingDown() const {
    InputManagerQv* input = InputManagerQv::Ins();
    return input && input->IsPressingDown;
}
bool PlayerQv::LookPanelTouched() const {
    return UITouchPanelQv::isTouched;
}
void PlayerQv::AnimatorSetCarryType(CarryType type) {
    // Remembered even without an animator, so that OnChangeModel and IsCarryingNormal can use it
    // later.
    carryType_ = type;
    if (CharacterAnimatorQv* a = Animator()) a->ChangeCarryType(type);
}
void PlayerQv::PlayDieSound() {
    if (CharacterModelQv* m = Model()) PlaySound(m->DieSound);
}
void PlayerQv::AnimatorChangeState(AnimationState state) {
    if (CharacterAnimatorQv* a = Animator()) a->ChangeState(state);
}
bool PlayerQv::AnimatorIsInState(AnimationState state) const {
    CharacterAnimatorQv* a = Animator();
    // No animator counts as already in the state, so UpdateAnimationState has nothing to change.
    return !a || a->CurrentState == state;
}
void PlayerQv::AnimatorLanding(LandingType type) {
    if (CharacterAnimatorQv* a = Animator()) a->Landing(type);
}
void PlayerQv::AnimatorJump() {
    if (CharacterAnimatorQv* a = Animator()) a->Jump();
}
void PlayerQv::AnimatorAction(ActionType type, Callback callback, Callback finish) {
    if (CharacterAnimatorQv* a = Animator()) a->Action(type, nullptr, std::move(callback), std::move(finish));
}
void PlayerQv::OpenPlayScreen() {
    KeloExtension::GUI::GUIController::Ins()->Open<PlayGUIQv>();
}
void PlayerQv::ClosePlayScreen() {
    KeloExtension::GUI::GUIController::Ins()->Close<PlayGUIQv>();
}
void PlayerQv::OpenDeathScreen(bool canRevive) {
    if (canRevive)
        KeloExtension::GUI::GUIController::Ins()->Open<ReviveGUIQv>();
    else
        KeloExtension::GUI::GUIController::Ins()->Open<RipGUIQv>();
}
void PlayerQv::RotatorRefocus(bool smooth) {
    if (RotatorQv* r = rotator.Get()) r->Refocus(smooth);
}
void PlayerQv::RotatorToggleView(bool tps) {
    if (RotatorQv* r = rotator.Get()) r->ToggleView(tps);
}
void PlayerQv::RotatorUpdateInput(glm::vec2 input) {
    if (RotatorQv* r = rotator.Get()) r->UpdateInput(input);
}
glm::quat PlayerQv::RotatorWorldRotation() const {
    RotatorQv* r = rotator.Get();
    return r ? r->GetTransform().Rotation() : GetTransform().Rotation();
}
void PlayerQv::TriggersExit() {
    if (PlayerTriggerManagerQv* m = triggerManager.Get()) m->CheckExitTrigger();
}
void PlayerQv::TriggersEnter() {
    if (PlayerTriggerManagerQv* m = triggerManager.Get()) m->CheckEnterTrigger();
}
void PlayerQv::TriggersExitAllBut(const glm::vec3& newPosition) {
    if (PlayerTriggerManagerQv* m = triggerManager.Get()) m->CheckExitTrigger(newPosition);
}
void PlayerQv::AnimatorClimb() {
    engine::Ref<PlayerQv> self(this);
    CharacterAnimatorQv* a = Animator();
    if (!a) {
        // A body without an animator raises no climb event: pull up once hanging.
        engine::Tweens::DelayedCall(
            0.1f,
            [self] {
                if (PlayerQv* me = self.Get()) me->OnFinishClimbStep1();
            },
            false)
            .SetId(std::string(ClimbTweenId))
            .SetLink(*this);
        return;
    }
    a->Climb([self] {
        if (PlayerQv* me = self.Get()) me->OnFinishClimbStep1();
    });
}
void PlayerQv::PlayClimbSound() {
    if (soundConfigs) PlaySound(CharacterSoundConfigZ::Random(soundConfigs->climbSounds));
}
void PlayerQv::RotatorLookLevel() {
    if (RotatorQv* r = rotator.Get()) r->SetAngleX(0);
}
void PlayerQv::GraphicSetTargetRotation(const glm::quat& rotation) {
    if (CharacterGraphicQv* g = graphic.Get()) g->SetTargetRotation(rotation);
}
void PlayerQv::GraphicSetRotation(const glm::quat& rotation) {
    if (CharacterGraphicQv* g = graphic.Get()) g->SetRotation(rotation);
}
void PlayerQv::GraphicSetSpeed(float speed) {
    if (CharacterGraphicQv* g = graphic.Get()) g->SetSpeed(speed);
}
void PlayerQv::GraphicToggleView(bool tps) {
    if (CharacterGraphicQv* g = graphic.Get()) g->ToggleView(tps);
}
void PlayerQv::GraphicSetLocalPosition(const glm::vec3& position) {
    if (CharacterGraphicQv* g = graphic.Get()) g->GetTransform().SetLocalPosition(position);
}
void PlayerQv::GraphicChangeModel(SkinDataZ& skin) {
    if (CharacterGraphicQv* g = graphic.Get()) g->ChangeModel(skin);
}
bool PlayerQv::GraphicHasVehicle() const {
    CharacterGraphicQv* g = graphic.Get();
    return g && g->HasVehicle();
}
bool PlayerQv::IsFlying() const {
    CharacterGraphicQv* g = graphic.Get();
    // Flight comes only from the vehicle in use; without one the player is not flying.
    return g && g->CurrentVehicle && g->CurrentVehicle->IsFly;
}
void PlayerQv::CameraToggleCollider(bool on) {
    if (auto* camera = VirtualCameraControllerQv::Ins()) camera->ToggleCollider(on);
}
void PlayerQv::CameraResetFollowDistance(float distance) {
    auto* camera = VirtualCameraControllerQv::Ins();
    RotatorQv* r = rotator.Get();
    // A camera that follows something else keeps its distance; only one on this player's rotator
    // is changed.
    if (camera && r && camera->IsFollowing(r->CFT())) camera->SetFollowDistance(distance);
}
bool PlayerQv::IsCarryingNormal() const {
    // Storage is asked first, then the animator, and the remembered type serves when neither is
    // there.
    if (StorageManagerQv* s = storage.Get()) return s->CarryingType() == CarryType::Normal;
    CharacterAnimatorQv* a = Animator();
    return (a ? a->CarryingType : carryType_) == CarryType::Normal;
}
