#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/world/anim/LoopingAnim.h"

namespace KeloExtension::Animation {

enum class AnimAxis { X = 0, Y = 1, Z = 2 };
// Where the rest position sits on the path: at its start (Positive), its middle, or its end.
enum class AnimPivot { Positive = 0, Center = 1, Negative = 2 };

// The two ends of a back-and-forth path of `distance` along `axis` from local position `p`,
// placed by `pivot`; swapped when `reverse`.
std::array<glm::vec3, 2> MovePath(const glm::vec3& p, float distance, AnimAxis axis, AnimPivot pivot,
                                  bool reverse);

// The shared back-and-forth motion of YoYoAnimation and ComplexYoyoAnimation: after timeDelay,
// for ever: to path[1] in one leg's time (then its stay), back to path[0] in the other's. Real
// time when alwayUpdate, so it runs under a pausing screen. Stop leaves the object where it is.
class YoyoMotion : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void Stop() override;

    bool reverse = false;
    float distance = 0.1f;
    float timeDo1 = 1, timeDo2 = 1;  // [s]
    float timeDelay = 0;             // [s] before the first leg
    bool useStay = false;
    float timeStay1 = 0, timeStay2 = 0;  // [s] after each leg, with useStay
    engine::Ease ease = engine::Ease::InOutSine;
    AnimAxis axis = AnimAxis::Y;
    AnimPivot pivot = AnimPivot::Positive;
    bool alwayUpdate = true;
    engine::Tween playingTween;

protected:
    struct Leg {
        float time, stay;
    };
    // Starts the motion over `path` (the object already at path[0]).
    void Run(std::array<glm::vec3, 2> path, Leg toEnd, Leg toStart);

private:
    engine::Routine Loop(std::array<glm::vec3, 2> path, Leg toEnd, Leg toStart);
    engine::Routine Wait(float seconds);
    engine::Routine MoveTo(glm::vec3 to, float time);
};

}  // namespace KeloExtension::Animation

ENGINE_ENUM(KeloExtension::Animation::AnimAxis, {"X", 0}, {"Y", 1}, {"Z", 2});
ENGINE_ENUM(KeloExtension::Animation::AnimPivot, {"Positive", 0}, {"Center", 1}, {"Negative", 2});
