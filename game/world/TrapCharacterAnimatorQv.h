#pragma once

#include "game/player/graphic/CharacterAnimatorQv.h"

// The animator front of a trap character: idle poses picked at random ("PoseType" then the
// "Pose" trigger) and the grab ("Attack").
class TrapCharacterAnimatorQv : public CharacterAnimatorQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // "PoseType" = a uniform draw from 0 to totalPoseType - 1, then the "Pose" trigger.
    void Pose();
    void Attack();

    int totalPoseType = 1;
    int poseKH = 0;    // hash of "Pose"
    int attackKH = 0;  // hash of "Attack"
    int poseType = 0;  // hash of "PoseType"
};
