#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

enum class IKGoal { RightHand, LeftHand };

// Hand reach for a biped rig ("BipedIK"). Each hand has a world target position and rotation
// and two weights (0..1): how far the arm reaches toward the position, and how far the hand
// turns toward the rotation. Bones are found by name under the object when it wakes. Solves in
// LateUpdate (execution order 1000: after the animator and the game's own LateUpdate); the pose
// the animator did not rewrite is restored before each solve, so partial weights do not creep.
class BipedIK final : public Component {
public:
    std::string rightUpperArm = "RightUpperArm", rightForearm = "RightForearm", rightHand = "RightHand";
    std::string leftUpperArm = "LeftUpperArm", leftForearm = "LeftForearm", leftHand = "LeftHand";

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return 1000; }

    void SetTarget(IKGoal goal, const glm::vec3& position, const glm::quat& rotation);
    void SetTargetPosition(IKGoal goal, const glm::vec3& position) { Hand(goal).targetPosition = position; }
    void SetTargetRotation(IKGoal goal, const glm::quat& rotation) { Hand(goal).targetRotation = rotation; }
    void SetPositionWeight(IKGoal goal, float weight);
    void SetRotationWeight(IKGoal goal, float weight);
    float PositionWeight(IKGoal goal) const { return Hand(goal).positionWeight; }
    float RotationWeight(IKGoal goal) const { return Hand(goal).rotationWeight; }
    // False when a bone of that arm was not found.
    bool HasArm(IKGoal goal) const;

    void Solve();

private:
    struct Bone {
        Ref<Transform> t;
        glm::quat written{1, 0, 0, 0};  // what the last solve wrote
        glm::quat before{1, 0, 0, 0};   // what it found
        bool touched = false;
    };
    struct Arm {
        Bone upper, mid, end;
        glm::vec3 targetPosition{0};
        glm::quat targetRotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    Arm& Hand(IKGoal g) { return g == IKGoal::RightHand ? right_ : left_; }
    const Arm& Hand(IKGoal g) const { return g == IKGoal::RightHand ? right_ : left_; }
    void SolveArm(Arm& arm);

    Arm right_, left_;
};

// Finds a transform by name under `root` (itself included), breadth first; null if none.
Transform* FindBone(Transform& root, const std::string& name);

}  // namespace engine

ENGINE_ENUM(engine::IKGoal, {"RightHand", 0}, {"LeftHand", 1});
