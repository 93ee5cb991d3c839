#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A handle to a sequence: a timeline of tweens, intervals and callbacks that plays as one tween
// (ease, loops, delay, update clock and callbacks of its own). A tween placed in a sequence is
// taken out of the normal update and is driven by the sequence only; it must not have started
// (add tweens in the frame they are created); afterwards control the sequence, not the nested
// tween (its own Kill/Pause are ignored and id look-ups skip it). Times are seconds from the
// sequence's start.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);  // after everything placed so far
    Sequence& Join(const Tween& tween);    // at the start of the last tween placed
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);
    float Length() const;  // the timeline's length in seconds (one pass)
};

}  // namespace engine
