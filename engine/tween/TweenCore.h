#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class SequenceCore;

// How a tween repeats: Restart jumps back to the start, Yoyo plays every second pass backward,
// Incremental adds the whole change again on each pass.
enum class LoopType { Restart, Yoyo, Incremental };
// Which clock advances a tween: game time (scaled), real time (unscaled), or the physics step.
enum class TweenUpdate { Game, Real, Fixed };

// A tween id: none, an integer or a string (Tweens::Kill and friends match ids of the same kind).
using TweenId = std::variant<std::monostate, int64_t, std::string>;

// The shared timing, loop and callback machinery of every tween, sequence and delayed call.
// Game code holds tweens through Tween handles; this class is for the tween module and for
// modules that add their own tween kinds (subclass, override Startup/Apply, start with
// TweenManager::Add).
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore();

    // --- settings (normally set through the handle right after creation) ---
    Ease ease = Ease::Unset;  // resolved to the manager's default ease when the tween is added
    float duration = 0;       // seconds per pass; with speedBased, units per second
    float delay = 0;          // seconds before the first pass, on the tween's own clock
    int loops = 1;            // passes; -1 repeats for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;    // the end value is an offset from the start value
    bool speedBased = false;  // `duration` is a speed; the real duration is set at start-up
    TweenUpdate update = TweenUpdate::Game;
    TweenId id;
    const void* target = nullptr;           // what Tweens::KillTarget matches
    std::shared_ptr<LifeToken> owner;       // linked owner: killed silently once it is destroyed
    std::shared_ptr<LifeToken> targetLife;  // the object written to (set by the shortcuts); same rule

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // Path tweens: the waypoint just reached (see PathTween.h for the index order).
    std::function<void(int)> onWaypointChange;

    // --- state ---
    bool IsAlive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool HasStarted() const { return started_; }
    bool InSequence() const { return parent_ != nullptr; }
    float Elapsed() const { return static_cast<float>(position_); }  // seconds into the passes
    int CompletedLoops() const { return completedLoops_; }
    // Duration of one pass (the real one once a speed-based tween has started).
    float PassDuration() const { return duration; }
    // Whole length: delay plus every pass; negative for endless loops.
    float FullDuration() const;

    // --- control ---
    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    // Back to the start (delay included) and playing; start values are kept.
    void Restart();
    // Jumps to the end (of the current pass for endless loops), fires onStepComplete and onComplete,
    // then kills the tween (onKill).
    void Complete();
    // Stops the tween; fires onKill only, or completes first when `complete`.
    void Kill(bool complete = false);
    // Stops the tween without any callback (owner or target destroyed).
    void KillSilently();

    // Advances a top-level tween by `dt` seconds of its clock.
    void Advance(float dt);
    // Advance for the manager's per-frame pass: the usual frame of a running tween (inside a
    // pass, nothing to fire but onUpdate) inline, anything else through Advance.
    void Step(float dt);

    // --- used by sequences ---
    // Moves to `time` seconds after this tween's own start (its delay included), forward or back.
    // Callbacks fire on forward moves only.
    void Seek(double time);
    void ResetForReplay();  // forgets completed passes, so callbacks fire again on the next pass

protected:
    // Captures start values (called once, when the tween first leaves its delay). A speed-based
    // tween turns `duration` into seconds here (see SpeedToDuration).
    virtual void Startup() {}
    // Applies the eased fraction of pass `loop`; `backward` on the return pass of a yoyo.
    // `rawT` is the uneased fraction in pass direction (0 at the pass start).
    virtual void Apply(float eased, int loop, bool backward, float rawT) = 0;
    // False when what the tween writes to is gone (the tween is then killed silently). Kinds
    // that override it set `customTargetCheck_` in their constructor.
    virtual bool TargetAlive() const { return !targetLife || targetLife->object; }
    bool customTargetCheck_ = false;
    // Turns a speed into a duration: distance / speed (0 when the speed is not positive).
    void SpeedToDuration(float distance);

private:
    friend class SequenceCore;
    void EnsureStarted();
    void ApplyAt(int loop, float t, bool targetChecked = false);
    void MoveTo(double pos, bool targetChecked);
    void FireComplete();
    int TotalLoops() const { return loops == 0 ? 1 : loops; }
    bool LinkBroken() const { return owner && !owner->object; }
    // LinkBroken() || !TargetAlive(), without the virtual call for the usual kinds.
    bool Orphaned() const {
        return LinkBroken() || (customTargetCheck_ ? !TargetAlive() : targetLife && !targetLife->object);
    }

    static constexpr double kPassEnd = 1e-6;  // a pass ends this close to its end
    double position_ = 0;                     // seconds into the passes (after the delay)
    double delayLeft_ = -1;                   // <0: not set up yet
    int completedLoops_ = 0;
    bool started_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    SequenceCore* parent_ = nullptr;
};

__attribute__((always_inline)) inline void TweenCore::Step(float dt) {
    if (started_ && playing_ && !complete_ && !killed_ && duration > 0 && !Orphaned()) {
        const double d = duration;
        const double pos = position_ + dt;
        if (pos + kPassEnd < (completedLoops_ + 1) * d) {
            // As MoveTo and ApplyAt do it, without their calls.
            position_ = pos > completedLoops_ * d ? pos : completedLoops_ * d;
            const float t = static_cast<float>((position_ - completedLoops_ * d) / d);
            const bool backward = loopType == LoopType::Yoyo && (completedLoops_ % 2) == 1;
            Apply(EaseValueFast(ease, backward ? 1 - t : t), completedLoops_, backward, t);
            if (!killed_ && onUpdate) onUpdate();
            return;
        }
    }
    Advance(dt);
}

}  // namespace engine

ENGINE_ENUM(engine::LoopType, {"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2});
ENGINE_ENUM(engine::TweenUpdate, {"Game", 0}, {"Real", 1}, {"Fixed", 2});
