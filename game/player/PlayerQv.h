#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/graphic/CharacterTypes.h"
#include "game/util/DelayCaller.h"

namespace engine {
class AudioClip;
class Camera;
class CharacterController;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class BossQv;
class CharacterAnimatorQv;
class CharacterGraphicQv;
class CharacterModelQv;
class CharacterSoundConfigZ;
class InteractableTriggerQv;
class InventoryUIQv;
class ItemQv;
class PlayerMoveConfigsQv;
class PlayerTriggerManagerQv;
class RotatorQv;
class SkinDataZ;
class StorageManagerQv;
namespace engine {
struct RaycastHit;
}

// The one component that drives the player's character during play, on the player's root
// object beside the character controller. It runs the movement steps in a fixed order once per
// frame, owns the life cycle (activation, death, revive, teleport), the shield, the view switch
// and the type-wide events through which the rest of the game follows the player. Reached by
// everyone as GameplayManagerQv::Ins()->player.
//
// Units: positions and lengths in world units, velocities in units/s, times in seconds of game
// time unless noted.
class PlayerQv : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- life cycle; each is safe to call in any state ---
    // Death sequence: ignored while shielded (unless `mustDie`) or already dead. Opens the revive
    // offer (`canRevive`) or the final-death screen 2 s of real time later; raises OnDead.
    void Die(bool canRevive = true, bool mustDie = false);
    // Alive again with the saved view, re-parented under the gameplay manager, camera snapped
    // behind; does not move the player. Raises OnRevive.
    void Revive();
    // Sets IsActivated; when alive also refocuses the camera with a blend and opens the play
    // screen.
    void ActiveIfAlive();
    // Clears IsActivated and closes the play screen.
    void Deactive();
    void SmoothRefocus();
    // Teleport to a marker's position and yaw; `refocus` snaps the camera behind first.
    void SetPosition(const engine::Transform& point, bool refocus);
    // Teleport: exits the volumes overlapped here, moves (yaw only kept), enters the volumes
    // overlapped there, all in this call.
    void SetPosition(const glm::vec3& position, const glm::quat& rotation);
    void ToggleShield(bool active);
    // true: third person.
    void ToggleView(bool value);
    // Dresses the graphic in the skin and the hat in use; with a world being played, the storage
    // and the inventory bar rebuild from the saved quantities.
    void UpdateData();
    void ChangeSkin(const std::shared_ptr<SkinDataZ>& skin);
    // Wears the hat in use of the hat list (the bare head when it has no model).
    void WearUsingHat();

    // --- actions ---
    // Plays action `type` facing `target` (may be null): `callback` at the animation's action
    // moment, `finish` when the action time ends. Ignored unless CanAction().
    void Action(ActionType type, const engine::Transform* target, Callback callback, Callback finish);
    // Picks `item` up with the item action facing `target` (may be null): the hand item goes to
    // the back first; at the action's moment a soft vibration, the collect sound, the item's
    // record collected + 1, the item to the storage's collect rule, then `finish`. Ignored unless
    // CanAction().
    void PickUp(ItemQv& item, const engine::Transform* target, Callback finish);
    // Takes an item at once: soft vibration, the collect sound, its record collected + 1, the item
    // to the storage's collect rule.
    void Collect(ItemQv& item);
    // A boss is hit with what the hand holds (when alive).
    void Attack(BossQv& boss);
    // Turns the graphic at once to face `target` (yaw only).
    void Look(const engine::Transform& target);

    // --- movement (called from the frame loop and by world objects) ---
    // The joystick vector of this frame (components in -1..1).
    void OnChangeMovementInput(glm::vec2 input);
    // A look delta from the look panel [screen pixels].
    void UpdateRotateInput(glm::vec2 input);
    glm::vec3 GetMoveDirection(glm::vec2 input) const;
    void UpdateCharacter();
    void UpdateEnvForce();
    void AddEnvForce(const glm::vec3& value) { envForce += value; }
    void RemoveGravity() { charVelocity.y = 0; }
    void StopMove() { charVelocity = glm::vec3(0); }
    void GroundCheck();
    void EnterGround();
    void CheckDeadGround();
    void NormalJump();
    void Jump(float force);
    // A launch (springs, leaving water): no count and no refusals.
    void SupperJump(float force);
    void UpdateFlyVelocity();
    void UpdateAnimationState();
    void CheckFootStep();

    // --- ladders and wall climbing (PlayerClimbing.cpp) ---
    // The ladder ray from the graphic holder; on a hit the stick climbs (any push, upward).
    void CheckLadder();
    // The two hand probes above a ledge in front, the room test, then Climb().
    void CheckClimb();
    // Where the hand probes start: RaycastHeight above the feet, RaycastZ ahead of the capsule.
    glm::vec3 GetStartCheckClimbPos() const;
    // One hand probe straight down from `position`; false when it finds no climbable top.
    bool ClimbRaycast(const glm::vec3& position, engine::RaycastHit& hit) const;
    // The first step: controller off, a 0.1 s move to the hanging point, the climb animation.
    void Climb();
    // The hanging point below `climbingPoint`, within ClimbStep of it across.
    glm::vec3 GetStartClimbPoint(const glm::vec3& climbingPoint) const;
    // The second step (at the animation's "climb" event): the pull over the edge.
    void OnFinishClimbStep1();
    // The 13 points of the pull from where the player is to `position`.
    std::vector<glm::vec3> GetClimbPath(const glm::vec3& position) const;
    // Leaves the water (the underwater volume's report): IsSwimming off; the exit jump of
    // `force` only when the player was swimming and is alive, so a teleport or a revive out of
    // the water, which already ended the swim, gets none.
    void LeaveWater(float force);

    // --- derived queries ---
    bool IsFlying() const;
    bool IsGrounded() const;
    int maxJumpCount() const { return DoubleJumpOn ? 2 : 1; }
    bool CanAction() const;
    bool IsInSpecialAction() const { return IsClimbing; }
    bool HasJumpBuffer() const;
    bool IsCarryingNormal() const;
    glm::vec3 Velocity() const { return charVelocity + envForce; }
    float targetMoveSpeed() const;
    glm::vec3 GroundCastOffset() const;
    float GroundCastRadius() const;
    float GroundCastDistance() const;
    engine::CharacterController* Controller() const { return controller.Get(); }
    CharacterGraphicQv* Graphic() const { return graphic.Get(); }
    RotatorQv* Rotator() const { return rotator.Get(); }
    PlayerTriggerManagerQv* TriggerManager() const { return triggerManager.Get(); }
    StorageManagerQv* Storage() const { return storage.Get(); }
    int JumpCount() const { return jumpCount; }
    void SetJumpCount(int value);  // raises OnUpdateJumpCount, also for 0
    bool IsTPS() const { return isTPS; }

    // --- state flags (read by anyone; written only as documented) ---
    bool IsActivated = false;  // the player takes part in play
    bool IsAlive = true;
    bool IsInvincible = false;  // shield on
    bool IsJumping = false;
    bool IsClimbing = false;
    bool IsClimbingStep1 = false;
    bool IsClimbingLadder = false;
    bool IsSpeedUp = false;
    bool DoubleJumpOn = false;
    bool HighJumpOn = false;
    bool IsSwimming = false;

    // --- authored references and tuning ---
    std::shared_ptr<PlayerMoveConfigsQv> moveConfigs;
    std::shared_ptr<CharacterSoundConfigZ> soundConfigs;
    KeloExtension::DelayCaller walkCaller{0.3f};
    // Turns the stick into a world direction (its yaw only); the main camera when empty.
    engine::Ref<engine::Camera> _mcamera;
    engine::Ref<CharacterGraphicQv> graphic;
    engine::Ref<engine::ParticleSystem> groundParticle;
    engine::Ref<engine::ParticleSystem> landParticle;
    engine::Ref<engine::GameObject> shield;
    engine::Ref<RotatorQv> rotator;
    engine::Ref<PlayerTriggerManagerQv> triggerManager;
    engine::Ref<StorageManagerQv> storage;
    // The inventory bar of the play screen (handed over by the screen; may be empty).
    engine::Ref<InventoryUIQv> storageUI;
    // Finds the interactable objects in reach; the first one among the children when unset.
    engine::Ref<InteractableTriggerQv> attacker;
    engine::Ref<engine::CharacterController> controller;

    // --- movement state ---
    bool isTPS = false;
    int jumpCount = 0;
    float flyVelocity = 0, targetFlyVelocity = 0;
    float lastTimeInGround = 0;
    float minVelY = 0;
    float moveMagnitude = 0;
    bool isMoving = false;
    bool isGrounded = true;
    glm::vec3 climbingPoint{0};
    glm::vec3 charVelocity{0};
    glm::vec3 envForce{0};
    glm::quat swimRotate{1, 0, 0, 0};
    glm::quat lookRotate{1, 0, 0, 0};

    // --- type-wide events ---
    static inline engine::Event<> OnMove;
    static inline engine::Event<> OnJump;  // before the count rises
    static inline engine::Event<int> OnUpdateJumpCount;
    static inline engine::Event<> OnDead;
    static inline engine::Event<> OnRevive;
    static inline engine::Event<> OnHitTrapGround;

    // Id of the tweens that move the player through a climb; Revive and SetPosition kill them.
    static constexpr const char* ClimbTweenId = "climb";

private:
    const PlayerMoveConfigsQv& Configs() const;  // the authored tuning, or the defaults
    engine::Routine WaitForData();
    void CheckKeyboardShortcuts();
    void CheckAction();
    void LogDeath();
    // Ends any climb at once: flags down, climb tweens killed, controller back on.
    void ClearClimb();
    // The end of the pull over the edge.
    void FinishClimb();
    void ShowGroundParticle(bool show);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    // Null-safe bridges to the graphic, its animator, the rotator, the camera, the input, the
    // trigger manager and the screens: each does nothing while its part is missing.
    void ConnectParts();
    void OnChangeModel(CharacterModelQv* model);
    void OnChangeHolding();
    CharacterModelQv* Model() const;
    CharacterAnimatorQv* Animator() const;
    void UpdateRotator();
    bool HasGraphic() const;
    void GraphicShowVehicle(bool show);
    bool IsDoingAction() const;
    void GraphicUpdateRotation();
    bool InputPressedJump() const;
    bool InputPressingUp() const;
    bool InputPressingDown() const;
    bool LookPanelTouched() const;
    void AnimatorSetCarryType(CarryType type);
    void PlayDieSound();
    void AnimatorChangeState(AnimationState state);
    bool AnimatorIsInState(AnimationState state) const;
    void AnimatorLanding(LandingType type);
    void AnimatorJump();
    void AnimatorAction(ActionType type, Callback callback, Callback finish);
    void OpenPlayScreen();
    void ClosePlayScreen();
    void OpenDeathScreen(bool canRevive);
    void RotatorRefocus(bool smooth);
    void RotatorToggleView(bool tps);
    void RotatorUpdateInput(glm::vec2 input);
    glm::quat RotatorWorldRotation() const;
    void TriggersExit();
    void TriggersEnter();
    void TriggersExitAllBut(const glm::vec3& newPosition);
    void AnimatorClimb();
    void PlayClimbSound();
    void RotatorLookLevel();
    void GraphicSetTargetRotation(const glm::quat& rotation);
    void GraphicSetRotation(const glm::quat& rotation);
    void GraphicSetSpeed(float speed);
    void GraphicToggleView(bool tps);
    void GraphicSetLocalPosition(const glm::vec3& position);
    void GraphicChangeModel(SkinDataZ& skin);
    bool GraphicHasVehicle() const;
    void CameraToggleCollider(bool on);
    void CameraResetFollowDistance(float distance);

    std::vector<engine::Subscription> subscriptions_;
    CarryType carryType_ = CarryType::Normal;  // survives model changes
};
