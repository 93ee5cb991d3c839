#pragma once

#include <glm/glm.hpp>

#include "engine/core/Fields.h"

namespace engine {
class Transform;
}

// A local pose of a transform: where a toggled part stands when open or closed, where an item
// sits in the hand or on the back.
struct TransformConfigs {
    glm::vec3 Position{0};
    glm::vec3 Angle{0};  // local Euler angles [degrees]
    glm::vec3 Scale{1};

    void Fields(engine::FieldVisitor& v) {
        v("Position", Position);
        v("Angle", Angle);
        v("Scale", Scale);
    }
    // Fills the pose from the transform's local position, Euler angles and scale.
    void CopyValue(const engine::Transform& transform);
    // Puts the transform in this pose at once: position, then angles, then scale.
    void ApplyTo(engine::Transform& transform) const;
};
