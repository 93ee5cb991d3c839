#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPool.h"

namespace engine {

// A timeline of nested tweens and callbacks. Nested tweens start (capture their start values)
// when the timeline first reaches them, so a tween appended after another on the same property
// starts from where the first one ended. Endless loops of a nested tween count as one pass.
// When the target or owner of any nested tween is destroyed the whole sequence dies silently.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Places `tween` at `time` seconds; the timeline grows to cover it. A tween already in a
    // sequence, or killed, is refused (false).
    bool Insert(double time, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(length_, tween); }
    // At the start time of the last tween placed (or 0).
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
    void AppendInterval(double seconds);
    void InsertCallback(double time, std::function<void()> fn);
    double Length() const { return length_; }

protected:
    void Apply(float eased, int loop, bool backward, float rawT) override;
    // A sequence dies (silently) with the target or owner of any of its tweens.
    bool TargetAlive() const override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    std::vector<Item, TweenPoolAllocator<Item>> items_;  // in the pool too: no heap per sequence
    double length_ = 0;
    double lastStart_ = 0;
    double lastTime_ = 0;
    int lastLoop_ = -1;
};

}  // namespace engine
