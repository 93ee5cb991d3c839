/*
 * Forwards calls made on a tween handle to the core it refers to. The handle holds a weak
 * reference, so calls lock it first and do nothing, or return false or zero, once the core is
 * gone. Setters and the play controls go through Core(), which also hides a killed core that
 * something still owns. Complete, Kill and the progress queries lock directly and can still reach
 * such a core.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"

namespace engine {

TweenCore* Tween::Core() const {
    auto c = core_.lock();
    return c && c->IsAlive() ? c.get() : nullptr;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}
bool Tween::IsPlaying() const {
    TweenCore* c = Core();
    return c && c->IsPlaying();
}
bool Tween::IsComplete() const {
    // Locks directly because a finished top-level tween is also killed: Core() would give null and
    // the answer would be false.
    auto c = core_.lock();
    return c && c->IsComplete();
}

// A dead core skips the statement but *this is still returned, so chains keep working. A comma
// outside parentheses in stmt would split the macro argument.
#define TWEEN_SET(stmt)          \
    if (TweenCore* c = Core()) { \
        stmt;                    \
    }                            \
    return *this

Tween& Tween::SetEase(Ease ease) {
    TWEEN_SET(c->ease = ease);
}
Tween& Tween::SetDelay(float seconds) {
    TWEEN_SET(c->delay = seconds > 0 ? seconds : 0);
}
Tween& Tween::SetLoops(int count, LoopType type) {
    TWEEN_SET(c->loops = count < 0 ? -1 : count; c->loopType = type);
}
Tween& Tween::SetRelative(bool relative) {
    TWEEN_SET(c->relative = relative);
}
Tween& Tween::SetSpeedBased(bool speedBased) {
    // Ignored after start-up, when the speed in `duration` may already have been turned into
    // seconds.
    TWEEN_SET(if (!c->HasStarted()) c->speedBased = speedBased);
}
Tween& Tween::SetUpdate(TweenUpdate update) {
    TWEEN_SET(c->update = update);
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    return SetUpdate(ignoreTimeScale ? TweenUpdate::Real : TweenUpdate::Game);
}
Tween& Tween::SetId(TweenId id) {
    TWEEN_SET(c->id = std::move(id));
}
Tween& Tween::SetTarget(const void* target) {
    TWEEN_SET(c->target = target);
}
Tween& Tween::SetLink(const Object& owner) {
    TWEEN_SET(c->owner = owner.Life());
}
Tween& Tween::OnStart(std::function<void()> fn) {
    TWEEN_SET(c->onStart = std::move(fn));
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    TWEEN_SET(c->onUpdate = std::move(fn));
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    TWEEN_SET(c->onStepComplete = std::move(fn));
}
Tween& Tween::OnWaypointChange(std::function<void(int)> fn) {
    TWEEN_SET(c->onWaypointChange = std::move(fn));
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    TWEEN_SET(c->onComplete = std::move(fn));
}
Tween& Tween::OnKill(std::function<void()> fn) {
    TWEEN_SET(c->onKill = std::move(fn));
}

#undef TWEEN_SET

void Tween::Play() {
    if (TweenCore* c = Core()) c->Play();
}
void Tween::Pause() {
    if (TweenCore* c = Core()) c->Pause();
}
void Tween::TogglePause() {
    if (TweenCore* c = Core()) c->IsPlaying() ? c->Pause() : c->Play();
}
void Tween::Restart() {
    if (TweenCore* c = Core()) c->Restart();
}
void Tween::Complete() {
    if (auto c = core_.lock()) c->Complete();  // keep it alive through its callbacks
}
void Tween::Kill(bool complete) {
    if (auto c = core_.lock()) c->Kill(complete);
}
float Tween::Elapsed() const {
    auto c = core_.lock();
    return c ? c->Elapsed() : 0.0f;
}
// A killed core still reports its last values while something owns it; after that the result is 0.
float Tween::Duration() const {
    auto c = core_.lock();
    return c ? c->PassDuration() : 0.0f;
}
int Tween::CompletedLoops() const {
    auto c = core_.lock();
    return c ? c->CompletedLoops() : 0;
}

}  // namespace engine
