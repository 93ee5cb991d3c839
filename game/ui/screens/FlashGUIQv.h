#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/BaseGUI.h"

namespace engine {
class Image;
}

// A full-screen flash that hides a world switch: fades in, holds, runs the caller's step while
// the screen is covered, then fades out and closes. All on real time.
class FlashGUIQv : public KeloExtension::GUI::BaseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Starts the fade (opening the screen if needed); `onCovered` runs once, after the fade-in
    // and the hold. A second call while a flash runs only replaces the pending step.
    void Flash(std::function<void()> onCovered);
    // The same flash; `finish` is the step run at full cover.
    void Fade(std::function<void()> finish) { Flash(std::move(finish)); }
    bool IsFlashing() const { return flashing_; }
    // Closed in the middle of a flash (its routine stops with it): the pending step still runs.
    void OnClosed() override;

    engine::Ref<engine::Image> curtain;
    float timeIn = 0.25f;   // [s, real time]
    float timeHold = 0.2f;  // [s, real time]
    float timeOut = 0.35f;  // [s, real time]

private:
    engine::Routine Run();
    engine::Routine FadeAlpha(float from, float to, float duration);
    void SetAlpha(float alpha);

    std::function<void()> onCovered_;
    bool flashing_ = false;
};
