/*
 * Plays a timeline by seeking its child tweens to one shared time. Insert stores each child's
 * start and grows length_, which is copied to duration so the base class can time the passes.
 * Apply turns the eased fraction into seconds and seeks the children, using lastTime_ for the
 * direction and lastLoop_ to notice a new pass.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/tween/TweenPool.h"

namespace engine {

namespace {
// A zero-length tween whose only job is its completion callback.
class CallbackTween final : public TweenCore {
protected:
    void Apply(float, int, bool, float) override {}
};
}  // namespace

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
    customTargetCheck_ = true;
}

bool SequenceCore::Insert(double time, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || tween->InSequence() || !tween->IsAlive() || tween->HasStarted()) {
        return false;
    }
    // FullDuration() is -1 for endless loops, which would add nothing to the timeline, so such a
    // tween plays one pass.
    if (tween->loops < 0) tween->loops = 1;
    tween->parent_ = this;
    time = std::max(0.0, time);
    items_.push_back({time, tween});
    lastStart_ = time;
    // A speed-based nested tween only knows its length once started; it counts as its speed here.
    length_ = std::max(length_, time + std::max(0.0f, tween->FullDuration()));
    duration = static_cast<float>(length_);
    return true;
}

void SequenceCore::AppendInterval(double seconds) {
    length_ += std::max(0.0, seconds);
    duration = static_cast<float>(length_);
}

void SequenceCore::InsertCallback(double time, std::function<void()> fn) {
    auto cb = MakeTween<CallbackTween>();
    cb->onComplete = std::move(fn);
    // A later Join must still line up with the last tween, not with this callback.
    double keepLastStart = lastStart_;
    Insert(time, cb);
    lastStart_ = keepLastStart;
}

bool SequenceCore::TargetAlive() const {
    if (targetLife && !targetLife->object) return false;
    for (const Item& item : items_) {
        const TweenCore& t = *item.tween;
        if ((t.targetLife && !t.targetLife->object) || (t.owner && !t.owner->object)) return false;
    }
    return true;
}

void SequenceCore::Apply(float eased, int loop, bool /*backward*/, float /*rawT*/) {
    // With length 4, an eased 0.5 gives t = 2, so a child starting at 1.5 is sought to 0.5.
    double t = static_cast<double>(eased) * length_;
    if (loop != lastLoop_) {
        if (lastLoop_ >= 0 && loopType != LoopType::Yoyo) {
            // A new pass of a restarting timeline: rewind everything, latest first.
            for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
                // Seek(-1) restores start values; in reverse order, the earliest-placed tween on a
                // shared property writes last and wins.
                it->tween->Seek(-1);
                it->tween->ResetForReplay();
            }
            lastTime_ = 0;
        }
        lastLoop_ = loop;
    }
    if (t >= lastTime_) {
        for (size_t i = 0; i < items_.size(); ++i) items_[i].tween->Seek(t - items_[i].start);
    } else {
        for (size_t i = items_.size(); i-- > 0;) items_[i].tween->Seek(t - items_[i].start);
    }
    lastTime_ = t;
}

}  // namespace engine
