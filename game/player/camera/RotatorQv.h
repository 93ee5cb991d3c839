#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The camera pivot under the player's root. The look input turns it (pitch clamped per view, yaw free); it
// eases its local rotation toward targetAngle when the player asks each frame and eases the camera follow
// target (cft, its child) toward cftTargetPos on its own each frame. Angles are degrees (pitch, yaw, roll),
// positive pitch looks down; positions are local units.
class RotatorQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Refocuses at once and takes the turn sensitivity from the settings (and follows changes).
    void Start() override;
    // Eases the follow target toward cftTargetPos.
    void Update() override;
    void OnDestroy() override;
    // Before the player's frame, so a refocus on the first frame is in place.
    int ExecutionOrder() const override { return -50; }

    // Resets the camera follow distance, makes the camera follow cft (switching cameras, and so blending,
    // when `smooth`), aims defaultPitch degrees down straight ahead and snaps the local rotation to zero
    // (the pitch then eases there).
    void Refocus(bool smooth);
    // One easing step of the local rotation toward targetAngle (the player calls it per frame).
    void UpdateRotation();
    // Switches the pitch limit and moves the pivot to that view's CFTLocalPosition.
    void ToggleView(bool isThirdPerson);
    // Turn sensitivity from the setting `percent` (0..1): base - range .. base + range.
    void UpdateRotateStrength(float percent);
    // A look delta [screen pixels]: dragging up looks up (pitch clamped), sideways turns (yaw unbounded,
    // never wrapped).
    void UpdateInput(glm::vec2 input);
    void SetTargetAngleX(float angle);
    // Sets the target pitch and the current local pitch at once.
    void SetAngleX(float angle);
    // The first-person follow-target goal for the climb state (ladder, climb step 1 or 2, or normal).
    void UpdateClimbState(bool isClimbLadder, bool isClimbing, bool isClimbingStep1);

    float MaxAngle() const { return isTPS ? maxAngleXTPS : maxAngleXFPS; }
    engine::Transform* CFT() const { return cft.Get(); }
    // Degrees per pixel at setting `percent`.
    static float RotateStrengthFor(float base, float range, float percent) {
        return (base - range) + percent * 2 * range;
    }

    float baseRotateStrength = 0.2f;   // degrees per pixel at the middle of the setting
    float rotateStrengthRange = 0.1f;  // half-width of the sensitivity range
    float rotateSpeed = 20;            // easing rate of the rotation [1/s]
    float cftUpdateSpeed = 8;          // easing rate of the follow target [1/s]
    float defaultPitch = 18;  // [degrees down] where a refocus points the camera, straight ahead
    float minAngleX = -88;
    float maxAngleXTPS = 88;
    float maxAngleXFPS = 60;
    engine::Ref<engine::Transform> cft;
    glm::vec3 normalCftPos{0};
    glm::vec3 climbLadderCftPos{0};
    glm::vec3 climbCftPos{0};
    glm::vec3 climbStep1CftPos{0};

    glm::vec3 targetAngle{0};
    glm::vec3 cftTargetPos{0};
    float rotateStrength = 0.2f;
    bool isTPS = false;

private:
    engine::Subscription sensitiveSub_;
};
