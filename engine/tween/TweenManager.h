#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Runtime;

// The runtime's tweens (a per-runtime service installed by the tween module). Game-time and
// real-time tweens advance at frame stage 6 (by the scaled and the unscaled frame step);
// physics-step tweens advance in each fixed step before the physics simulation. A tween created
// during an advance first moves on the next one. Tweens live in a pool (TweenPool.h); each
// clock has its own dense list, in creation order, which its advance walks once: dead tweens
// drop out of it in the same pass, so no frame scans for them separately.
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager (the tween module must be registered).
    static TweenManager& Current();

    // Starts driving a tween; its ease, if unset, becomes the default ease.
    Tween Add(std::shared_ptr<TweenCore> tween);
    // Advances every tween of that clock by dt seconds and drops the dead ones in the same pass.
    void Update(TweenUpdate clock, float dt);

    // Each returns how many tweens it touched. Ids match only ids of the same kind and value.
    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    int Complete(const TweenId& id);
    bool IsTweening(const TweenId& id) const;  // an active tween with this id that is playing
    bool IsTweeningTarget(const void* target) const;
    size_t ActiveCount() const;

    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }

private:
    template <class Fn>
    int ForEachMatching(Fn&& match, void (*action)(TweenCore&));
    void Flush();

    using List = std::vector<std::shared_ptr<TweenCore>>;
    List& ListOf(TweenUpdate clock) { return lists_[static_cast<int>(clock)]; }

    List lists_[3];  // by clock
    List added_;     // created (or moved to another clock) during an advance
    int updating_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
    Runtime& runtime_;
    int hooks_[2] = {0, 0};
};

}  // namespace engine
