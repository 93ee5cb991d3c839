/*
 * Each frame multiplies a small turn onto the object's local rotation: at 90 degrees/s, a 0.02 s
 * frame adds 1.8 degrees.
 */
#include "game/boosters/AutoRotateQv.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AutoRotateQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("rotateSpeed", rotateSpeed);
}

void AutoRotateQv::Update() {
    if (rotateSpeed == glm::vec3(0)) return;
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() *
                       engine::Transform::EulerToQuat(rotateSpeed * engine::Time::DeltaTime()));
}
