/*
 * Plays the view points as one coroutine, awaiting each point's routine before the next begins.
 * The player is switched off first and back on last, and is looked up afresh at both ends because
 * the object found at the start may be gone by the end.
 */
#include "game/player/camera/CameraViewGroupQv.h"

#include "engine/core/GameObject.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/CameraViewPointQv.h"

namespace {
PlayerQv* FindPlayer() {
    auto* gm = GameplayManagerQv::Ins();
    engine::GameObject* go = gm ? gm->PlayerObject() : nullptr;
    return go ? go->GetComponent<PlayerQv>() : nullptr;
}
}  // namespace

void CameraViewGroupQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("viewPoints", viewPoints);
}

engine::RoutineHandle CameraViewGroupQv::View() {
    return StartRoutine(ViewRoutine());
}

engine::Routine CameraViewGroupQv::ViewRoutine() {
    if (PlayerQv* player = FindPlayer()) player->IsActivated = false;
    // A copy: the list may change while the sequence runs.
    std::vector<engine::Ref<CameraViewPointQv>> points = viewPoints;
    // A Ref to a destroyed point resolves to null and is skipped.
    for (auto& point : points) {
        if (CameraViewPointQv* p = point.Get()) co_await p->View();
    }
    if (PlayerQv* player = FindPlayer()) {
        player->IsActivated = true;
        player->ActiveIfAlive();
    }
}
