/*
 * Copies the target's position in LateUpdate; an empty reference leaves the object where it is.
 */
#include "game/world/FollowTransformObjectQv.h"

#include "engine/core/Transform.h"

void FollowTransformObjectQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("followTransform", followTransform);
}

void FollowTransformObjectQv::LateUpdate() {
    if (engine::Transform* target = followTransform.Get()) GetTransform().SetPosition(target->Position());
}
