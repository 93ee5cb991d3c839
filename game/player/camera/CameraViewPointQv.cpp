/*
 * Moves the shared camera controller to this point, waits out the blend, raises OnView and then
 * holds for viewTime. The routine can outlive its own component, so each resumption and the event
 * are followed by a check of self before members are used.
 */
#include "game/player/camera/CameraViewPointQv.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/camera/VirtualCameraControllerQv.h"

void CameraViewPointQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("viewTime", viewTime);
    v("viewDistance", viewDistance);
    v("smooth", smooth);
}

engine::Routine CameraViewPointQv::View() {
    // The point may be destroyed while its group waits on it (a boss's arena unloading); the
    // sequence then moves on at once.
    engine::Ref<CameraViewPointQv> self(this);
    // Stays 0 without a controller, so the arrival wait is skipped.
    float blend = 0;
    if (auto* controller = VirtualCameraControllerQv::Ins()) {
        controller->SetFollowDistance(viewDistance);
        controller->SetCameraFollow(&GetTransform(), smooth);
        blend = controller->TimeChangeCamera();
    }
    if (smooth && blend > 0) {
        const float until = engine::Time::GameTime() + blend;
        engine::WaitUntil arrived{[self, until] { return !self || engine::Time::GameTime() >= until; }};
        co_await arrived;
        if (!self) co_return;
    }
    OnView.Raise();
    // A listener of OnView may have destroyed this point, and viewTime is a member read next.
    if (!self) co_return;
    const float until = engine::Time::GameTime() + viewTime;
    engine::WaitUntil done{[self, until] { return !self || engine::Time::GameTime() >= until; }};
    co_await done;
}
