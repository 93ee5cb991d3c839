#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Physics.h"

namespace engine {
class Transform;
}
class CastConfig;

// The result of the last cast. `hit` is only meaningful while IsHit.
struct CastResultData {
    bool IsHit = false;
    engine::RaycastHit hit;
};

// Casts from an object along its own axes. Every cast overwrites and returns the one shared
// result, so the per-frame casts allocate nothing: read it before casting again.
class CastExtension {
public:
    // target position + offset.y × up + offset.x × right + offset.z × forward.
    static glm::vec3 GetStartPoint(const engine::Transform& target, const glm::vec3& offset);
    // A sphere of `radius` [units] swept from GetStartPoint(target, offset) along `direction`
    // (target-local) for `distance`, against `layer`. Trigger volumes are ignored when
    // `ignoreTrigger`, else the project default applies.
    static CastResultData& SphereCast(const engine::Transform& target, const glm::vec3& direction,
                                      const glm::vec3& offset, float radius, float distance, int layer,
                                      bool ignoreTrigger);
    // The same with a ray; trigger volumes are always ignored.
    static CastResultData& RayCast(const engine::Transform& target, const glm::vec3& direction,
                                   const glm::vec3& offset, float distance, int layer);
    // A ray cast described by `config`.
    static CastResultData& RayCast(const engine::Transform& target, const CastConfig& config);
    // The shared result, as the last cast left it.
    static CastResultData& Result();
};
