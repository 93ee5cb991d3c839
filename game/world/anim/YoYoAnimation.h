#pragma once

#include <array>
#include <glm/glm.hpp>

#include "game/world/anim/YoyoMotion.h"

namespace KeloExtension::Animation {

// Bobs back and forth along one axis from its rest position (a pickup hovering, a car rocking):
// every time its object is enabled it starts over from the rest it had when created.
class YoYoAnimation : public YoyoMotion {
public:
    void Awake() override;
    bool MustStartInEnable() const override { return true; }
    void Play() override;

    // The two ends of the path from the rest position.
    std::array<glm::vec3, 2> GetMovePath() const;

    glm::vec3 root{0};  // the rest position (local)
};

}  // namespace KeloExtension::Animation
