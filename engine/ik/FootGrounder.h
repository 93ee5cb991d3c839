#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ik/IkSystem.h"

namespace engine {

class Transform;

// Plants a biped's feet on uneven ground ("FootGrounder"). Each frame it casts down under each
// foot (from maxStep above the character's root), lowers the pelvis toward the lower foot's
// ground (never raises it; eased at pelvisSpeed per second), and bends each leg so the foot
// keeps its animated height above its own ground. The root is the object's position and is
// taken as the ground height of the animation. Runs in LateUpdate at execution order 1000.
class FootGrounder final : public Component {
public:
    std::string pelvis = "Hips";
    std::string leftThigh = "LeftUpperLeg", leftCalf = "LeftLowerLeg", leftFoot = "LeftFoot";
    std::string rightThigh = "RightUpperLeg", rightCalf = "RightLowerLeg", rightFoot = "RightFoot";
    float maxStep = 0.4f;      // metres the feet may be raised or lowered
    float footRadius = 0.05f;  // radius of the ground cast
    float pelvisSpeed = 8;     // easing rate of the pelvis offset, 1/s
    float weight = 1;          // 0 turns the grounder off

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return 1000; }

    // The cast to use instead of the IK system's.
    void SetSphereCast(SphereCastFn fn) { cast_ = std::move(fn); }
    float PelvisOffset() const { return pelvisOffset_; }
    // Ground height offset found under a foot in the last solve (0 = level with the root).
    float FootOffset(bool left) const { return left ? leftOffset_ : rightOffset_; }

    void Solve(float dt);

private:
    struct Leg {
        Ref<Transform> thigh, calf, foot;
        glm::quat written[2], before[2];  // thigh and calf, to undo last frame's bend
        bool touched = false;
    };
    bool GroundOffset(const glm::vec3& foot, float rootY, float& offset) const;

    Ref<Transform> pelvis_;
    Leg left_, right_;
    SphereCastFn cast_;
    glm::vec3 pelvisWritten_{0}, pelvisBefore_{0};
    bool pelvisTouched_ = false;
    float pelvisOffset_ = 0;
    float leftOffset_ = 0, rightOffset_ = 0;
};

}  // namespace engine
