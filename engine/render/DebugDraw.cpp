/*
 * Forwards lines to the current renderer and builds a box from twelve of them.
 */
#include "engine/render/DebugDraw.h"

#include "engine/render/Renderer.h"

namespace engine {

void DebugDraw::Line(const glm::vec3& a, const glm::vec3& b, const Color& color) {
    if (Renderer* r = Renderer::Current()) r->DrawLine(a, b, color);
}

void DebugDraw::Box(const glm::vec3& c, const glm::vec3& h, const Color& color) {
    glm::vec3 p[8];
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so corner 5 is (+, -, +); each edge below
    // joins corners that differ in one bit.
    for (int i = 0; i < 8; ++i) p[i] = c + h * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (auto& e : edges) Line(p[e[0]], p[e[1]], color);
}

}  // namespace engine
