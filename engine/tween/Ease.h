#pragma once

#include <span>

#include "engine/core/Fields.h"

namespace engine {

// Easing curves: map the fraction of a tween's duration (0..1) to the fraction of its change.
// Every curve gives 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
// `Unset` stands for "the library-wide default ease" (Tweens::SetDefaultEase).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for `t` (clamped to 0..1). Unset evaluates as OutQuad.
float EaseValue(Ease ease, float t);
// The same, with the commonest curves inline (for the tweens' per-frame step).
inline float EaseValueFast(Ease ease, float t) {
    if (ease == Ease::OutQuad || ease == Ease::Linear) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return ease == Ease::Linear ? t : 1 - (1 - t) * (1 - t);
    }
    return EaseValue(ease, t);
}

// Every curve except Unset, in declaration order (for tables and validators).
std::span<const Ease> AllEases();

}  // namespace engine

ENGINE_ENUM(engine::Ease, {"Unset", 0}, {"Linear", 1}, {"InSine", 2}, {"OutSine", 3}, {"InOutSine", 4},
            {"InQuad", 5}, {"OutQuad", 6}, {"InOutQuad", 7}, {"InCubic", 8}, {"OutCubic", 9},
            {"InOutCubic", 10}, {"InQuart", 11}, {"OutQuart", 12}, {"InOutQuart", 13}, {"InQuint", 14},
            {"OutQuint", 15}, {"InOutQuint", 16}, {"InExpo", 17}, {"OutExpo", 18}, {"InOutExpo", 19},
            {"InCirc", 20}, {"OutCirc", 21}, {"InOutCirc", 22}, {"InElastic", 23}, {"OutElastic", 24},
            {"InOutElastic", 25}, {"InBack", 26}, {"OutBack", 27}, {"InOutBack", 28}, {"InBounce", 29},
            {"OutBounce", 30}, {"InOutBounce", 31});
