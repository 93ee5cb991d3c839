#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/BaseGUI.h"

namespace engine {
class Image;
}

namespace API {

// The start-up loading screen. Its bar fills on real time along one of two paths: the long fill
// over T = the app-open wait budget (MaxTimeLoadAOAInStart) + 1 s, or, as soon as the app-open
// step is over (and, with waitRemoteConfig, the remote values are fetched), a short fill of
// endLoadTime from wherever the bar stands. Whichever ends first runs the end step, exactly once:
// wait for the opener's predicate, show the banner, close (running CloseCallback).
class LoadingGUI : public KeloExtension::GUI::BaseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Open() override;

    // Stores the end step's predicate; returns this screen for chaining.
    LoadingGUI* SetWait(std::function<bool()> wait);
    // Whether the app-open step is over and (with waitRemoteConfig) the remote values are in.
    bool EarlyFinishReady() const;
    // T of the long fill [s].
    static float LongFillSeconds();

    engine::Ref<engine::Image> loadImage;
    float endLoadTime = 1.0f;  // [s, real time]
    bool waitRemoteConfig = false;
    engine::Tween loadTween;
    std::function<bool()> Wait;
    bool needWait = false;
    bool loadEnded = false;

private:
    float Fill() const;
    void SetFill(float fill);
    void OnFillEnded();
    engine::Routine EarlyFinish();
    engine::Routine EndStep();
    bool endStepStarted_ = false;
};

}  // namespace API
