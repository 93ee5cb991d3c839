#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// One band of the bonus bar: pointer positions StartValue..EndValue (both inclusive, local
// horizontal positions) multiply the reward by MultiplierValue.
struct MultiplierConfig {
    float StartValue = 0;
    float EndValue = 0;
    int MultiplierValue = 1;
    void Fields(engine::FieldVisitor& v);
};

// The swinging pointer over a bar of multiplier bands: it sweeps from `left` to `right` and back
// for ever, on real time (it swings while the game is paused), until stopped where it is.
class BonusPointerQv : public engine::Behaviour {
public:
    static constexpr int DefaultMultiplier = 2;  // a pointer outside every band

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    void StartAnim();
    void StopAnim();
    // The MultiplierValue of the first band, in list order, that holds the pointer's position.
    int GetMultiplier() const;
    // The same for a given position.
    static int MultiplierAt(const std::vector<MultiplierConfig>& bands, float position);

    engine::Ref<engine::RectTransform> pointer, left, right;
    std::vector<MultiplierConfig> config;
    float timeDo = 1;  // [s, real time] one sweep
    engine::Tween doingTween;
};
