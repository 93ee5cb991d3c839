#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Keeps its object at followTransform's world position each frame (without its rotation): a
// shadow or a marker that goes along with something it must not be a child of.
class FollowTransformObjectQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    engine::Ref<engine::Transform> followTransform;
};
