/*
 * Runs a boss fight on top of the guard's behaviour. Hit points pass through SetCurrentHP, which
 * tells the listeners, and at zero Die latches the defeat. IsDefeated then gates the start of the
 * fight, the fire requests, further damage and a second fall. The events are static and carry no
 * sender, so a listener hears them from whichever boss raises them.
 */
#include "game/enemies/bosses/BossQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/enemies/bosses/BossDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/CameraViewGroupQv.h"
#include "game/player/carry/StorageManagerQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/TogglerGroupQv.h"

void BossQv::Fields(engine::FieldVisitor& v) {
    PoliceBotQv::Fields(v);
    v("totalHP", totalHP);
    v("nameBoss", nameBoss);
    v("requireItem", requireItem);
    v("data", data);
    v("door", door);
    v("dieViewGroup", dieViewGroup);
    v("startTrigger", startTrigger);
    v("AttackPoint", AttackPoint);
}

void BossQv::Awake() {
    PoliceBotQv::Awake();
    if (totalHP < 1) LogAuthoringError(*this, "totalHP must be at least 1; it falls at the first hit");
    if (!data) LogAuthoringError(*this, "no data: its defeat cannot be saved");
    if (!requireItem) LogAuthoringError(*this, "no requireItem: the player could never fire at it");
    if (!AttackPoint) LogAuthoringError(*this, "no AttackPoint: rockets have nothing to aim at");
}

void BossQv::OnDestroy() {
    PoliceBotQv::OnDestroy();
    bossReplay_.Reset();
}

bool BossQv::IsDefeated() const {
    return fallen_ || (data && data->IsDefeated());
}

void BossQv::SetCurrentHP(int value) {
    currentHP = value;
    // Sends TotalHP(), which is at least 1, so a listener can divide by it: a totalHP of 0 goes
    // out as 1.
    OnUpdateHP.Raise(currentHP, TotalHP());
}

void BossQv::Init() {
    PoliceBotQv::Init();
    // Comes after the guard's Init so that the hit points and IsAlive set here have the last word.
    InitState();
    bossReplay_ = GameplayManagerQv::OnReplay.Subscribe([this] { OnReplay(); });
    const bool defeated = IsDefeated();
    // Set before the early return, because an undefeated boss needs its door put in the closed
    // state too.
    if (TogglerGroupQv* d = door.Get()) d->SetState(defeated);
    if (!defeated) return;
    CharacterAnimatorQv* animator = model ? model->Animator() : nullptr;
    if (animator && animator->CurrentState != AnimationState::Dead) animator->ChangeState(AnimationState::Dead);
    IsAlive = false;
    if (engine::GameObject* trigger = startTrigger.Get()) trigger->SetActive(false);
}

void BossQv::InitState() {
    const bool defeated = IsDefeated();
    SetCurrentHP(defeated ? 0 : TotalHP());
    IsAlive = !defeated;
}

void BossQv::OnReplay() {
    InitState();
    // Raised even when no fight was running, so listeners must accept an end without a start.
    OnEndAttack.Raise();
}

void BossQv::Ready() {
    PoliceBotQv::Ready();
    // The guard part becomes ready in either case; a defeated boss only withholds the start event.
    if (!IsDefeated()) OnStartAttack.Raise(nameBoss);
}

void BossQv::Calculating() {
    PoliceBotQv::Calculating();
    PlayerAttack();
    CheckKeyboardShortcuts();
}

void BossQv::PlayerAttack() {
    PlayerQv* player = ChasePlayer.Get();
    if (!isReady || isAttacking || currentHP <= 0 || !player || !requireItem || IsDefeated()) return;
    StorageManagerQv* storage = player->Storage();
    // Asked last, so the player is told to hold the weapon only when every other condition for
    // firing is met.
    if (!storage || !storage->HoldIfContain(*requireItem)) return;
    player->Attack(*this);
}

void BossQv::TakeDamage() {
    if (currentHP <= 0 || IsDefeated()) return;
    // With totalHP 3, three hits raise (2, 3), (1, 3) and (0, 3), and the third one goes on to
    // Die.
    SetCurrentHP(currentHP - 1);
    if (currentHP == 0) Die();
}

void BossQv::Die() {
    if (IsDefeated()) return;
    // Set before the events and calls below, so whatever they trigger already sees a defeated boss
    // and cannot start a second fall.
    fallen_ = true;
    if (engine::GameObject* trigger = startTrigger.Get()) trigger->SetActive(false);
    if (data) data->SetIsDefeated(true);
    if (requireItem) requireItem->Consume(1);
    CharacterAnimatorQv* animator = model ? model->Animator() : nullptr;
    if (animator && animator->CurrentState != AnimationState::Dead) animator->ChangeState(AnimationState::Dead);
    StopMove();
    OnEndAttack.Raise();
    IsAlive = false;
    if (CameraViewGroupQv* view = dieViewGroup.Get()) view->View();
    // The way on opens with the fall (at a scene start the door is only set).
    if (TogglerGroupQv* d = door.Get()) d->Open();
}

void BossQv::CheckKeyboardShortcuts() {
    // Developer key: every boss down at once.
    if (!engine::Input::GetKeyDown(engine::Key::B) || currentHP <= 0) return;
    SetCurrentHP(0);
    Die();
}
