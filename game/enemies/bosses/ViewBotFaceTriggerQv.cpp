/*
 * Plays the boss's face view when the player enters, then makes the boss ready. isView stays set
 * until a replay, so walking in again starts neither a second view nor a second Ready.
 */
#include "game/enemies/bosses/ViewBotFaceTriggerQv.h"

#include "game/app/GameplayManagerQv.h"
#include "game/enemies/bosses/BossQv.h"
#include "game/player/camera/CameraViewGroupQv.h"

void ViewBotFaceTriggerQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("viewGroup", viewGroup);
    v("bot", bot);
}

void ViewBotFaceTriggerQv::Start() {
    replay_ = GameplayManagerQv::OnReplay.Subscribe([this] { OnPlayerRevive(); });
}

void ViewBotFaceTriggerQv::OnDestroy() {
    replay_.Reset();
}

void ViewBotFaceTriggerQv::OnPlayerEnter(PlayerQv& /*player*/) {
    if (isView) return;
    StartRoutine(ShowFace());
}

engine::Routine ViewBotFaceTriggerQv::ShowFace() {
    isView = true;
    // Without a view group the boss is ready at once. The boss is looked up after the wait, as it
    // may be gone by then.
    if (CameraViewGroupQv* group = viewGroup.Get()) co_await group->ViewRoutine();
    if (BossQv* b = bot.Get()) b->Ready();
}

void ViewBotFaceTriggerQv::OnPlayerRevive() {
    isView = false;
}
