#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

// What a Move touched (bit flags).
enum CollisionFlags : uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1u << 0,
    kCollisionAbove = 1u << 1,
    kCollisionBelow = 1u << 2,
};

// A vertical capsule moved by code with collide-and-slide. It is a collider: trigger volumes
// see it (it is the `other` they are given), casts hit it, dynamic bodies bump into it. It never
// turns with its object. Its world place is the object's position plus `center`, so it rides a
// moving parent between moves; a position written while it is disabled (or at any time) is a
// teleport that the next Move starts from. Lengths are world units, angles degrees.
class CharacterController final : public Collider {
public:
    // Sweeps the capsule by `displacement` [units], sliding along walls, stepping up ledges up
    // to StepOffset and refusing slopes steeper than SlopeLimit, then writes the new position
    // to the transform. A move shorter than MinMoveDistance does nothing. A non-finite
    // displacement is refused with one log line. Does nothing while disabled.
    CollisionFlags Move(const glm::vec3& displacement);
    // Ground found under the capsule by the last Move.
    bool IsGrounded() const { return grounded_; }
    CollisionFlags Flags() const { return flags_; }
    // Displacement of the last Move over the frame time [units/s].
    glm::vec3 Velocity() const { return velocity_; }

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }  // end to end, at least 2 × radius
    void SetHeight(float height);
    float SkinWidth() const { return skinWidth_; }  // gap kept to every surface
    void SetSkinWidth(float skin);
    float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float SlopeLimit() const { return slopeLimit_; }  // [degrees]
    void SetSlopeLimit(float degrees);
    float MinMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance);

    // Centre of the capsule in world space.
    glm::vec3 WorldCenter() const;

    bool Describe(ShapeDesc& out, std::string& problem) const override;
    void OnEnable() override;
    void Fields(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    float skinWidth_ = 0.02f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45;
    float minMoveDistance_ = 0.001f;
    bool grounded_ = false;
    CollisionFlags flags_ = kCollisionNone;
    glm::vec3 velocity_{0};
};

}  // namespace engine
