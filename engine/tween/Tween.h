#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

// A handle to a running tween, sequence or delayed call. Copyable and cheap; it never dangles:
// once the tween is killed or completed every call is a no-op and IsActive() is false. The
// setters chain and are meant to be called right after creation, in the same frame:
//
//   moveTween = Tweens::LocalMove(t, open, 0.5f).SetEase(Ease::OutBack).SetId(toggleID)
//                   .OnComplete([this] { ... });
//
// Callbacks run on the main thread while tweens advance (frame stage 6, or the physics step).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

    // Not killed (a completed tween is killed, unless it is nested in a sequence).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not complete (true during the start delay).
    bool IsPlaying() const;
    bool IsComplete() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 loops for ever; 0 and 1 both mean one pass.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is read as a speed (units, or degrees, per second).
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUpdate(TweenUpdate update);
    // true: real time (ignores the time scale); false: game time.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetId(int id) { return SetId(TweenId(static_cast<int64_t>(id))); }
    Tween& SetId(int64_t id) { return SetId(TweenId(id)); }
    Tween& SetId(const char* id) { return SetId(TweenId(std::string(id))); }
    Tween& SetId(std::string id) { return SetId(TweenId(std::move(id))); }
    Tween& SetId(TweenId id);
    Tween& SetTarget(const void* target);
    // Links the tween to an owner object: once the owner is destroyed the tween dies silently
    // (no callback of any kind).
    Tween& SetLink(const Object& owner);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);       // end of each pass
    Tween& OnWaypointChange(std::function<void(int)> fn);  // path tweens, see PathTween.h
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);  // after onComplete, or on Kill()

    void Play();
    void Pause();
    void TogglePause();
    void Restart();
    // Jumps to the end, runs the completion callbacks and kills the tween.
    void Complete();
    // Stops it; onComplete runs only when `complete` is true (onKill always).
    void Kill(bool complete = false);

    float Elapsed() const;   // seconds into its passes
    float Duration() const;  // one pass (seconds once a speed-based tween has started)
    int CompletedLoops() const;
    // The core, or null when killed (for modules that add tween kinds).
    TweenCore* Core() const;
    std::shared_ptr<TweenCore> Shared() const { return core_.lock(); }

protected:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
