#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A booster's remaining time on the play screen: the whole seconds left (rounded up) and a fill
// that empties with them, counting on game time.
class CountDownGroupQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Counts `seconds` down to 0 in that many seconds of game time; a new count replaces the
    // running one. A count of 0 seconds (or less) shows 0 and an empty fill at once.
    void CountDown(float seconds);
    bool IsCounting() const { return tween.IsActive(); }

    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> timeText;
    engine::Tween tween;

private:
    void Show(float value, float total);
};
