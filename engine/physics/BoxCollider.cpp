/*
 * Stores a box's full extents and turns them into a shape description; the setter accepts any
 * value, and Describe is where bad ones are rejected.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

bool BoxCollider::Describe(ShapeDesc& out, std::string& problem) const {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(size_[i]) || size_[i] <= 0) {
            problem =
                Str("box size (", size_.x, ", ", size_.y, ", ", size_.z, ") must be positive and finite");
            return false;
        }
    }
    out.kind = ShapeDesc::Kind::Box;
    // Full extents become half extents: size (2, 1, 4) gives (1, 0.5, 2).
    out.halfExtents = size_ * 0.5f;
    return true;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size_);
}

}  // namespace engine
