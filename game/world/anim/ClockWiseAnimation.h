#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/world/anim/LoopingAnim.h"

namespace KeloExtension::Animation {

// Swings between two local angles for ever, timeDo seconds each way, on real time (a sign
// rocking, a pendulum). Stop puts the Z angle back to rootAngle.
class ClockWiseAnimation : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void Play() override;
    void Stop() override;

    glm::vec3 StartAngle() const { return reverse ? endAngle : startAngle; }
    glm::vec3 EndAngle() const { return reverse ? startAngle : endAngle; }

    float timeDo = 0.5f;  // [s] each way
    bool reverse = false;
    glm::vec3 startAngle{0, 0, -15};
    glm::vec3 endAngle{0, 0, 15};
    engine::Ease ease = engine::Ease::InOutSine;
    float rootAngle = 0;  // [degrees] the Z angle left after Stop
    engine::Tween currentSeq;
};

}  // namespace KeloExtension::Animation
