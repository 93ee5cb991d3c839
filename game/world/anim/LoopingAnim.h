#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace KeloExtension::Animation {

// Base of the self-running decorative animations (bobbing, swinging, pulsing, spinning, ...).
// With autoPlay it starts by itself: when the scene starts, or, for members that must (or with
// startInEnable), each time its object is enabled. Game code may also Play and Stop it.
class LoopingAnim : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Members overriding these call the base.
    void Start() override;
    void OnEnable() override;

    // True for members that always start when enabled rather than when the scene starts.
    virtual bool MustStartInEnable() const { return false; }
    virtual void Play() = 0;
    virtual void Stop() = 0;

    bool StartInEnable() const { return MustStartInEnable() || startInEnable; }

    bool autoPlay = true;
    bool startInEnable = false;

protected:
    // The there-and-back of the swings, pulses and fades: `there`, then from `backAt` seconds on
    // `back`, played `loops` times (-1: for ever) on real time. Both tweens must be new.
    static engine::Tween ThereAndBack(const engine::Tween& there, float backAt, const engine::Tween& back,
                                      int loops = -1);
};

}  // namespace KeloExtension::Animation
