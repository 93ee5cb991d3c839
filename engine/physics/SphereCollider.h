#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` (local units, scaled by the largest axis scale) around the centre.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    bool Describe(ShapeDesc& out, std::string& problem) const override;
    void Fields(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
