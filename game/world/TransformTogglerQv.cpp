/*
 * Moves one part between two stored poses, either at once through SetState or by tweens through
 * MoveTo. A switch starts three tweens, for position, rotation and scale, under one shared id, so
 * a single Kill by id stops them all.
 */
#include "game/world/TransformTogglerQv.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/world/AuthoringLog.h"

void TransformTogglerQv::Fields(engine::FieldVisitor& v) {
    TogglerQv::Fields(v);
    v("main", main);
    v("timeOpen", timeOpen);
    v("setSpeedBase", setSpeedBase);
    v("ease", ease);
    v("closeConfig", closeConfig);
    v("openConfig", openConfig);
}

// These are reports only; SetConfig and MoveTo check again for themselves.
void TransformTogglerQv::Awake() {
    if (!main) LogAuthoringError(*this, "no 'main' part to move");
    if (CannotMove()) LogAuthoringError(*this, "timeOpen is a speed (setSpeedBase) and must be above 0");
}

void TransformTogglerQv::OnDestroy() {
    engine::Tweens::Kill(toggleID());
}

std::string TransformTogglerQv::toggleID() const {
    return "toggle_" + std::to_string(InstanceId());
}

void TransformTogglerQv::SetState(bool isOpen) {
    engine::Tweens::Kill(toggleID());
    SetConfig(isOpen ? openConfig : closeConfig);
}

void TransformTogglerQv::SetConfig(const TransformConfigs& config) {
    if (engine::Transform* t = main.Get()) config.ApplyTo(*t);
}

void TransformTogglerQv::Open(Finish finish) {
    MoveTo(openConfig, std::move(finish));
}

void TransformTogglerQv::Close(Finish) {
    MoveTo(closeConfig, nullptr);
}

void TransformTogglerQv::MoveTo(const TransformConfigs& config, Finish finish) {
    std::string id = toggleID();
    // Comes before the early return, so even a switch that cannot move stops what is running.
    engine::Tweens::Kill(id);
    engine::Transform* t = main.Get();
    if (!t || CannotMove()) {
        if (finish) finish();
        return;
    }
    engine::Tween move = engine::Tweens::LocalMove(*t, config.Position, timeOpen).SetEase(ease).SetId(id);
    // With timeOpen 2 and a pose 6 units away, the position takes 3 s but rotation and scale 2 s.
    // At 1 unit it takes 0.5 s, so `finish` runs while the part still turns.
    if (setSpeedBase) move.SetSpeedBased();
    if (finish) move.OnComplete(std::move(finish));
    engine::Tweens::LocalRotate(*t, config.Angle, timeOpen).SetEase(ease).SetId(id);
    engine::Tweens::Scale(*t, config.Scale, timeOpen).SetEase(ease).SetId(id);
}
