#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

// Lines for one frame (the physics debug hook and developer aids); no-ops without a renderer.
class DebugDraw {
public:
    static void Line(const glm::vec3& a, const glm::vec3& b, const Color& color = Color(1, 0, 1, 1));
    static void Box(const glm::vec3& center, const glm::vec3& halfExtents,
                    const Color& color = Color(1, 0, 1, 1));
};

}  // namespace engine
