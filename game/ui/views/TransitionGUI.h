#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/util/Singleton.h"

namespace engine {
class Image;
}

namespace KeloExtension::GUI {

// The one-shot callbacks of the curtain. Each runs once at its phase and is then forgotten; one
// not yet run when a new transition starts runs at that transition's phase.
class TransitionSettings {
public:
    TransitionSettings& OnOpenComplete(std::function<void()> callback) {
        onOpenComplete = std::move(callback);
        return *this;
    }
    TransitionSettings& OnClose(std::function<void()> callback) {
        onClose = std::move(callback);
        return *this;
    }
    TransitionSettings& OnFinish(std::function<void()> callback) {
        onFinished = std::move(callback);
        return *this;
    }
    // Runs `callback` once if set, clearing it first.
    static void RunOnce(std::function<void()>& callback);

    std::function<void()> onOpenComplete;
    std::function<void()> onClose;
    std::function<void()> onFinished;
};

// The full-screen fade curtain (real time): fades in over timeOpen while blocking touches, runs
// onOpenComplete, waits timeWait, runs onClose, fades out over timeClose without blocking, hides,
// then runs onFinished. Starting a transition abandons the running one.
class TransitionGUI final : public Singleton<TransitionGUI> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    // Starts a transition; set its callbacks on the result before the fade-in ends.
    TransitionSettings& ShowTransition();
    bool IsShowing() const { return isShowing_; }

    float timeOpen = 0.3f;   // [s]
    float timeWait = 0.1f;   // [s]
    float timeClose = 0.3f;  // [s]
    engine::Ref<engine::Image> curtain;
    TransitionSettings settings;

private:
    engine::Routine Run();
    engine::Tween Fade(float to, float duration);
    engine::RoutineHandle running_;
    engine::Tween fade_;
    bool isShowing_ = false;
};

}  // namespace KeloExtension::GUI
