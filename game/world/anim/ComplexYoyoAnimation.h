#pragma once

#include <array>
#include <glm/glm.hpp>

#include "game/world/anim/YoyoMotion.h"

namespace KeloExtension::Animation {

// A back-and-forth motion whose path is fixed once, from where the object stands when created,
// and whose leg times belong to the path's ends: the leg toward the end point always takes
// timeDo1 (then timeStay1); `reverse` only changes which end it begins at.
class ComplexYoyoAnimation : public YoyoMotion {
public:
    void Awake() override;
    void Play() override;

    std::array<glm::vec3, 2> GetMovePath() const { return savePath; }
    float TimeDo1() const { return reverse ? timeDo2 : timeDo1; }
    float TimeDo2() const { return reverse ? timeDo1 : timeDo2; }
    float TimeStay1() const { return reverse ? timeStay2 : timeStay1; }
    float TimeStay2() const { return reverse ? timeStay1 : timeStay2; }

    std::array<glm::vec3, 2> savePath{};
    bool hasSavePath = false;
};

}  // namespace KeloExtension::Animation
