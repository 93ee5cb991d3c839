#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace KeloExtension::Animation {

// The two states a screen element animates between.
enum class GraphicState { Visible = 0, Hidden = 1 };

struct GraphicConfigBase;

// One element's show/hide animation, driven by the screen's GUIAnim. Every run first jumps to the
// opposite state, then animates to the asked one on real time, so it plays while the game is
// paused. KillAnimation stops a run without its completion callback.
class BaseGraphicAnim : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override { KillAnimation(); }

    // Starts a run toward `state`; `onComplete` runs once at its end (never after a kill).
    virtual void PlayAnimation(GraphicState state, std::function<void()> onComplete) = 0;
    virtual void KillAnimation();
    // Puts the element at once into `state`'s configuration.
    virtual void SetState(GraphicState state) = 0;

    bool ControlByGUIAnim = true;  // collected by the screen's GUIAnim
    bool mustWait = true;          // the screen waits for this run's end (scale only)
    float delayPlay = 0;           // real seconds before a move or scale starts

protected:
    // Sets up a run's tween: the configuration's ease, real time, linked to this element, the
    // start delay and the completion callback.
    void FinishTween(engine::Tween& tween, const GraphicConfigBase& config, float delay,
                     std::function<void()> onComplete) const;

    engine::Tween running_;  // the pending wait or running animation
};

// Settings every state configuration carries.
struct GraphicConfigBase {
    float TimeDo = 0.5f;  // seconds
    engine::Ease Ease = engine::Ease::OutQuad;
    void Fields(engine::FieldVisitor& v) {
        v("TimeDo", TimeDo);
        v("Ease", Ease);
    }
};

// An animation between two configurations of type C (C has TimeDo and Ease).
template <class C>
class GraphicAnim : public BaseGraphicAnim {
public:
    void Fields(engine::FieldVisitor& v) override {
        BaseGraphicAnim::Fields(v);
        v("visibleConfigs", visibleConfigs);
        v("hiddenConfigs", hiddenConfigs);
    }
    void SetState(GraphicState state) override {
        KillAnimation();
        ApplyConfigs(ConfigOf(state));
    }
    const C& ConfigOf(GraphicState state) const {
        return state == GraphicState::Visible ? visibleConfigs : hiddenConfigs;
    }
    static GraphicState Opposite(GraphicState s) {
        return s == GraphicState::Visible ? GraphicState::Hidden : GraphicState::Visible;
    }

    C visibleConfigs;
    C hiddenConfigs;

protected:
    // Writes a configuration's value to the element.
    virtual void ApplyConfigs(const C& config) = 0;
};

}  // namespace KeloExtension::Animation

ENGINE_ENUM(KeloExtension::Animation::GraphicState, {"Visible", 0}, {"Hidden", 1});
