/*
 * Computes world boxes and tests them against the six planes of a view-projection matrix, which
 * are extracted once so that many boxes can be tested cheaply.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    const glm::vec3 c = Center(), e = (max - min) * 0.5f;
    const glm::vec3 wc(m * glm::vec4(c, 1));
    glm::vec3 we(0);
    // Summing the absolute values of the transformed half-axes gives the extent of all eight
    // corners without visiting them.
    for (int col = 0; col < 3; ++col) we += glm::abs(glm::vec3(m[col])) * e[col];
    return {wc - we, wc + we};
}

float Bounds::DistanceTo(const glm::vec3& p) const {
    return glm::length(glm::max(glm::max(min - p, p - max), glm::vec3(0)));
}

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix: clip = row · p, visible when -w <= x, y, z <= w.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (glm::vec4& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    const glm::vec3 c = box.Center(), e = (box.max - box.min) * 0.5f;
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        // reach is the box's half-size along the normal, so the box is rejected only when even its
        // innermost corner lies outside the plane.
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, c) + p.w < -reach) return false;
    }
    return true;
}

}  // namespace engine
