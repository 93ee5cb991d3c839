#include "game/world/TrapEffectQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

void TrapEffectQv::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("timeDelay", delayCaller.timeDelay);
    v("fixedTime", delayCaller.fixedTime);
    v("nextTime", delayCaller.nextTime);
    v("trapEffect", trapEffect);
    v("trapBody", trapBody);
}

void TrapEffectQv::Start() {
    // A world loads seconds into the game clock: were nextTime read as a clock time, every timer
    // of the trap would be due on its first frame and the warning would come with the harm.
    delayCaller.nextTime += engine::Time::GameTime();
}

void TrapEffectQv::Update() {
    if (!delayCaller.Call()) return;
    if (trapEffect) trapEffect->Play();
    if (!trapBody) return;
    trapBody->SetActive(true);
    // A period shorter than the show time restarts the show instead of cutting it short.
    hideTween_.Kill();
    // The callback keeps its own Ref, so a body destroyed during the wait tests empty and is
    // skipped.
    engine::Ref<engine::GameObject> body = trapBody;
    // At normal game speed a timeDelay of 2 kills each 3 s hide before it runs, so the body stays
    // up.
    hideTween_ = engine::Tweens::DelayedCall(kBodyTime, [body] {
                     if (body) body->SetActive(false);
                 }).SetLink(*this);
}

void TrapEffectQv::OnDestroy() {
    hideTween_.Kill();
}
