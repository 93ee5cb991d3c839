/*
 * Holds a sphere's radius and turns it into a shape description for the collider base.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// The radius is checked here, not when set, so a bad one yields a problem text.
bool SphereCollider::Describe(ShapeDesc& out, std::string& problem) const {
    if (!std::isfinite(radius_) || radius_ <= 0) {
        problem = Str("sphere radius ", radius_, " must be positive and finite");
        return false;
    }
    out.kind = ShapeDesc::Kind::Sphere;
    out.radius = radius_;
    return true;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_);
}

}  // namespace engine
