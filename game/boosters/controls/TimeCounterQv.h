#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A countdown badge that shows itself while it counts: the whole seconds left (rounded up), white
// above 3 and in the warning colour from 3 down, and a fill that empties with them; at the end it
// hides itself, then calls back. Counts on game time.
class TimeCounterQv : public engine::Behaviour {
public:
    static constexpr float WarningFrom = 3;  // [s] left when the text turns to the warning colour

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Counts `seconds` down to 0, then hides and runs `finish` (may be empty). A new count
    // replaces the running one, whose finish never runs. A count of 0 seconds (or less) hides
    // and finishes at once.
    void CountDown(float seconds, std::function<void()> finish);
    // Ends the running count without its finish, and hides.
    void StopCountDown();
    bool IsCounting() const { return tween.IsActive(); }

    engine::Ref<engine::Text> text;
    engine::Color warningColor{1, 0.3f, 0.25f, 1};
    engine::Ref<engine::Image> progressImage;
    engine::Tween tween;

private:
    void Show(float value, float total);
};
