/*
 * Go rides the lift to destination with a single tween, and ResetPosition or destruction ends that
 * tween. Awake only reports a bad setup, so the later calls check their own references again.
 */
#include "game/world/LiftQv.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/world/AuthoringLog.h"

void LiftQv::Fields(engine::FieldVisitor& v) {
    TransporterQv::Fields(v);
    v("timeMove", timeMove);
    v("startPos", startPos);
    v("destination", destination);
}

void LiftQv::Awake() {
    if (!startPos || !destination) LogAuthoringError(*this, "a lift needs startPos and destination");
    if (startPos && startPos->IsChildOf(GetTransform()))
        LogAuthoringError(*this, "startPos rides with the lift; put it beside the lift, not under it");
    if (destination && destination->IsChildOf(GetTransform()))
        LogAuthoringError(*this, "destination rides with the lift; put it beside the lift, not under it");
}

void LiftQv::OnDestroy() {
    moveTween.Kill();
}

void LiftQv::ResetPosition() {
    TransporterQv::ResetPosition();
    // Killed before the position is set, or a ride still under way would carry the lift off
    // startPos again.
    moveTween.Kill();
    if (engine::Transform* start = startPos.Get()) GetTransform().SetPosition(start->Position());
}

void LiftQv::Go() {
    TransporterQv::Go();
    engine::Transform* end = destination.Get();
    // The base class has already handled Go here; without a destination only the motion is left
    // out.
    if (!end) return;
    moveTween = engine::Tweens::Move(GetTransform(), end->Position(), timeMove)
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(engine::TweenUpdate::Fixed);
}
