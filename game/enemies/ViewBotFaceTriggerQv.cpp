/*
 * Plays a camera scene on the player's entry and readies the guard when it ends. isView blocks
 * further scenes until the replay notice, which is what calls OnPlayerRevive here, clears it.
 */
#include "game/enemies/ViewBotFaceTriggerQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/app/GameplayManagerQv.h"
#include "game/enemies/PoliceBotQv.h"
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
    replay_ = {};
}

void ViewBotFaceTriggerQv::OnPlayerEnter(PlayerQv& /*player*/) {
    if (isView) return;
    // Set before the routine starts, so walking in again during the scene does not start a second
    // one.
    isView = true;
    StartRoutine(ViewRoutine());
}

void ViewBotFaceTriggerQv::OnPlayerRevive() {
    isView = false;
}

engine::Routine ViewBotFaceTriggerQv::ViewRoutine() {
    // Without a view group the guard is readied with no scene.
    if (CameraViewGroupQv* group = viewGroup.Get()) co_await group->ViewRoutine();
    if (PoliceBotQv* guard = bot.Get()) {
        guard->Ready();
        engine::Log::Info(engine::Str("guard '", guard->GetGameObject().Name(), "': awake"));
    }
}
