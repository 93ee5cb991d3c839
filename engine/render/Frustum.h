#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0}, max{0};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    // The box around this one after `m` (a mesh's local box to its world box).
    Bounds Transformed(const glm::mat4& m) const;
    // Distance from `p` to the box (0 inside).
    float DistanceTo(const glm::vec3& p) const;
};

// The six planes of a view-projection matrix (perspective or orthographic, GL clip space), for
// culling boxes that it cannot see.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool Intersects(const Bounds& box) const;

private:
    glm::vec4 planes_[6]{};  // xyz inward normal, w offset
};

}  // namespace engine
