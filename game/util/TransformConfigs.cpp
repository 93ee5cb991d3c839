/*
 * Copies a pose between this record and a transform, all in local space, so a stored pose is
 * relative to whatever parent the transform has.
 */
#include "game/util/TransformConfigs.h"

#include "engine/core/Transform.h"

void TransformConfigs::CopyValue(const engine::Transform& transform) {
    Position = transform.LocalPosition();
    Angle = transform.LocalEulerAngles();
    Scale = transform.LocalScale();
}

void TransformConfigs::ApplyTo(engine::Transform& transform) const {
    transform.SetLocalPosition(Position);
    transform.SetLocalEulerAngles(Angle);
    transform.SetLocalScale(Scale);
}
