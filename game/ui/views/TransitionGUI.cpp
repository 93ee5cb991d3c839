/*
 * Runs the fade curtain as a single routine that alternates fades with timed waits and fires the
 * stored callbacks between them. ShowTransition() stops the previous routine and its fade before
 * it starts a new one, so two runs never drive the curtain together. With the default times the
 * callbacks come about 0.3, 0.4 and 0.7 seconds after the start.
 */
#include "game/ui/views/TransitionGUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace KeloExtension::GUI {

void TransitionSettings::RunOnce(std::function<void()>& callback) {
    if (!callback) return;
    // The slot is emptied before the call, so a callback that stores a new one in the same slot
    // does not have it wiped afterwards.
    auto fn = std::move(callback);
    callback = nullptr;
    fn();
}

void TransitionGUI::Fields(engine::FieldVisitor& v) {
    Singleton<TransitionGUI>::Fields(v);
    v("timeOpen", timeOpen);
    v("timeWait", timeWait);
    v("timeClose", timeClose);
    v("curtain", curtain);
}

void TransitionGUI::Start() {
    // A transition started before the first frame keeps its curtain.
    if (!isShowing_ && curtain) curtain->GetGameObject().SetActive(false);
}

engine::Tween TransitionGUI::Fade(float to, float duration) {
    engine::Image* c = curtain.Get();
    // Without a curtain there is nothing to fade, but Run() keeps its waits and still fires the
    // callbacks.
    if (!c) return {};
    return engine::Tweens::To([c] { return c->color.a; }, [c](float a) { c->color.a = a; }, to, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(true)
        .SetLink(*c);
}

TransitionSettings& TransitionGUI::ShowTransition() {
    if (running_) StopRoutine(running_);
    fade_.Kill();
    running_ = StartRoutine(Run());
    return settings;
}

engine::Routine TransitionGUI::Run() {
    isShowing_ = true;
    if (engine::Image* c = curtain.Get()) {
        c->raycastTarget = true;
        // A transition that interrupts another starts again from a transparent curtain.
        c->color.a = 0;
        c->GetGameObject().SetActive(true);
    }
    fade_ = Fade(1, timeOpen);
    co_await engine::WaitRealSeconds{timeOpen};
    // The wait and the fade are timed separately. Completing the fade here puts the curtain at
    // full cover before onOpenComplete runs.
    fade_.Complete();
    TransitionSettings::RunOnce(settings.onOpenComplete);
    co_await engine::WaitRealSeconds{timeWait};
    TransitionSettings::RunOnce(settings.onClose);
    // The curtain is fetched again after each wait, since it may have gone in the meantime.
    if (engine::Image* c = curtain.Get()) c->raycastTarget = false;
    fade_ = Fade(0, timeClose);
    co_await engine::WaitRealSeconds{timeClose};
    fade_.Complete();
    if (engine::Image* c = curtain.Get()) c->GetGameObject().SetActive(false);
    // Cleared before onFinished, so that callback already sees IsShowing() as false.
    isShowing_ = false;
    TransitionSettings::RunOnce(settings.onFinished);
}

}  // namespace KeloExtension::GUI
