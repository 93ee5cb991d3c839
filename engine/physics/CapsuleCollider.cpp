/*
 * Keeps a capsule's radius, height and axis as given and asks for a rebuild on each change;
 * Describe alone checks them and derives the usable shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}

bool CapsuleCollider::Describe(ShapeDesc& out, std::string& problem) const {
    if (!std::isfinite(radius_) || radius_ <= 0 || !std::isfinite(height_) || height_ < 0) {
        problem = Str("capsule radius ", radius_, " / height ", height_, " must be positive and finite");
        return false;
    }
    if (direction_ < 0 || direction_ > 2) {
        problem = Str("capsule direction ", direction_, " must be 0 (X), 1 (Y) or 2 (Z)");
        return false;
    }
    out.kind = ShapeDesc::Kind::Capsule;
    out.radius = radius_;
    // The two caps need 2 × radius, so a shorter height, even 0, is raised: radius 0.5 with height
    // 0.4 gives 1.0, a sphere. height_ itself keeps 0.4.
    out.height = std::max(height_, 2 * radius_);
    out.axis = direction_;
    return true;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
}

}  // namespace engine
