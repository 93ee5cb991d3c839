#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextLabel;
}

// A countdown shown over something in the world (a bomb's fuse): the whole seconds left,
// rounded up, counting down on game time.
class TMPCountdownQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Counts `seconds` down to 0 in that many seconds of game time, then `finish` (may be
    // empty). A new count replaces the running one, whose finish never runs.
    void CountDown(float seconds, std::function<void()> finish);
    // Ends the running count without its finish.
    void StopCountDown() { tween.Kill(); }
    bool IsCounting() const { return tween.IsActive(); }

    engine::Ref<engine::TextLabel> timeText;  // the TextLabel beside it when unset
    engine::Tween tween;

private:
    void Show(float value);
    int shown_ = -1;  // the number on the label, so a step that changes nothing writes nothing
};
