#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (`direction` 0 = X, 1 = Y, 2 = Z) of `radius` and `height`
// (end to end, local units; a height under 2 × radius gives a sphere).
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);

    bool Describe(ShapeDesc& out, std::string& problem) const override;
    void Fields(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine
