/*
 * Turns elapsed time into eased fractions for one tween and fires its callbacks. Advance drives a
 * top-level tween by steps, Seek places a nested one at a given time, and both go forward through
 * MoveTo, which closes each pass it crosses before applying the remainder. position_ counts
 * seconds over all passes and completedLoops_ tells which pass that falls in, so the two must
 * change together. A callback may kill the tween, so killed_ is tested again before work goes on.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kMaxPassesPerStep = 10000;
}  // namespace

TweenCore::~TweenCore() = default;

float TweenCore::FullDuration() const {
    if (loops < 0) return -1;
    return delay + duration * static_cast<float>(TotalLoops());
}

void TweenCore::SpeedToDuration(float distance) {
    duration = duration > 0 ? distance / duration : 0;
}

void TweenCore::EnsureStarted() {
    if (started_) return;
    // Set before the calls below, so an onStart that calls Complete() does not capture the start
    // values again.
    started_ = true;
    Startup();
    if (onStart) onStart();
}

void TweenCore::ApplyAt(int loop, float t, bool targetChecked) {
    if (!targetChecked && Orphaned()) {
        KillSilently();
        return;
    }
    bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    // A backward pass mirrors time before easing: at t = 0.25 it shows the curve's value at 0.75,
    // so the return retraces the way out.
    float eased = EaseValueFast(ease, backward ? 1 - t : t);
    Apply(eased, loop, backward, t);
}

void TweenCore::FireComplete() {
    complete_ = true;
    if (onComplete) onComplete();
    // A nested tween stays alive when complete, so that its sequence can rewind and replay it.
    if (!parent_ && !killed_) {
        killed_ = true;
        if (onKill) onKill();
    }
}

void TweenCore::MoveTo(double pos, bool targetChecked) {
    // `targetChecked`: the caller has just seen the owner and target alive; that holds until a
    // callback runs.
    const double d = duration;
    const int total = TotalLoops();
    if (d <= 0) {
        position_ = 0;
        completedLoops_ = total > 0 ? total : 1;
        ApplyAt(completedLoops_ - 1, 1, targetChecked);
        if (killed_) return;
        if (onStepComplete) onStepComplete();
        if (killed_) return;
        FireComplete();
        return;
    }
    for (int guard = 0; guard < kMaxPassesPerStep; ++guard) {
        // With d = 0.5 and one pass done, a step to 1.6 closes passes at 1.0 and 1.5, then applies
        // fraction 0.2 of the fourth.
        double passEnd = (completedLoops_ + 1) * d;
        if (pos + kPassEnd < passEnd) break;
        position_ = passEnd;
        ApplyAt(completedLoops_, 1, targetChecked);
        if (killed_) return;
        ++completedLoops_;
        if (onStepComplete) {
            onStepComplete();
            targetChecked = false;
        }
        if (killed_ || complete_) return;
        if (total > 0 && completedLoops_ >= total) {
            FireComplete();
            return;
        }
        // Paused (or restarted) from the step callback: the rest of this step is dropped.
        if (!playing_ || position_ != passEnd) return;
    }
    // kPassEnd can close a pass slightly early; the clamp keeps the next fraction from going below
    // 0.
    position_ = std::max(pos, completedLoops_ * d);
    ApplyAt(completedLoops_, static_cast<float>((position_ - completedLoops_ * d) / d), targetChecked);
    if (killed_) return;
    if (onUpdate) onUpdate();
}

void TweenCore::Advance(float dt) {
    if (killed_) return;
    // Tested before playing_, so a paused tween also dies with its owner.
    if (Orphaned()) {
        KillSilently();
        return;
    }
    if (!playing_ || complete_) return;
    if (delayLeft_ < 0) delayLeft_ = delay;
    double step = dt;
    if (!started_) {
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            if (delayLeft_ > 0) return;
            // Time beyond the delay is kept: 0.1 left and a step of 0.3 start the tween 0.2 in.
            step = -delayLeft_;
            delayLeft_ = 0;
        }
        EnsureStarted();
        if (killed_) return;
        MoveTo(position_ + step, !onStart);  // onStart may have broken the link
        return;
    }
    MoveTo(position_ + step, true);
}

void TweenCore::Seek(double time) {
    if (killed_) return;
    if (LinkBroken() || !TargetAlive()) {
        KillSilently();
        return;
    }
    double local = time - delay;
    if (local < 0) {
        if (started_ && (position_ > 0 || completedLoops_ > 0 || complete_)) {
            position_ = 0;
            completedLoops_ = 0;
            complete_ = false;
            ApplyAt(0, 0);
        }
        return;
    }
    EnsureStarted();
    if (killed_) return;
    if (local >= position_) {
        // A complete tween is left alone here, so seeking past its end again fires nothing.
        if (!complete_) MoveTo(local, false);
        return;
    }
    // Backward (a yoyo sequence on its way back, or a rewind): values only, no callbacks.
    const double d = duration;
    if (d <= 0) {
        complete_ = false;
        completedLoops_ = 0;
        position_ = 0;
        return;
    }
    int total = TotalLoops() > 0 ? TotalLoops() : 1;
    // With d = 2, three passes and local = 5, k is 2 and the fraction is 0.5.
    int k = std::min(static_cast<int>(std::floor(local / d)), total - 1);
    completedLoops_ = k;
    // Lets a later forward seek complete the tween again, callbacks included.
    complete_ = false;
    position_ = local;
    ApplyAt(k, static_cast<float>(std::min(1.0, (local - k * d) / d)));
}

void TweenCore::ResetForReplay() {
    complete_ = false;
    completedLoops_ = 0;
    position_ = 0;
}

void TweenCore::Restart() {
    if (killed_ || parent_) return;
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    delayLeft_ = delay;
    playing_ = true;
    if (started_) ApplyAt(0, 0);
}

void TweenCore::Complete() {
    if (killed_ || complete_) return;
    EnsureStarted();
    if (killed_) return;
    const int total = TotalLoops();
    if (total > 0) {
        // Only the last pass is applied, so a two-pass yoyo ends on its start value and
        // onStepComplete fires once.
        completedLoops_ = total - 1;
        position_ = total * static_cast<double>(duration);
    } else {
        position_ = (completedLoops_ + 1) * static_cast<double>(duration);
    }
    ApplyAt(completedLoops_, 1);
    if (killed_) return;
    ++completedLoops_;
    if (onStepComplete) onStepComplete();
    if (killed_ || complete_) return;
    FireComplete();
}

void TweenCore::Kill(bool complete) {
    if (killed_ || parent_) return;
    if (complete && !complete_) {
        Complete();
        if (killed_) return;
    }
    killed_ = true;
    if (onKill) onKill();
}

void TweenCore::KillSilently() {
    killed_ = true;
}

}  // namespace engine
