/*
 * Turns casts described in the caster's own axes into world-space physics queries. The start
 * offset is rotated with the caster, the direction is transformed to world axes, and the hit and
 * its flag go into one static result that callers receive by reference.
 */
#include "game/player/CastExtension.h"

#include "engine/core/Transform.h"
#include "game/player/CastConfig.h"

CastResultData& CastExtension::Result() {
    static CastResultData result;
    return result;
}

glm::vec3 CastExtension::GetStartPoint(const engine::Transform& target, const glm::vec3& offset) {
    // The offset is rotated but not scaled: for a caster turned 90 degrees about Y, an offset of
    // (0, 0, 1) starts 1 unit along world +X.
    glm::quat r = target.Rotation();
    return target.Position() + offset.y * (r * glm::vec3(0, 1, 0)) + offset.x * (r * glm::vec3(1, 0, 0)) +
           offset.z * (r * glm::vec3(0, 0, 1));
}

CastResultData& CastExtension::SphereCast(const engine::Transform& target, const glm::vec3& direction,
                                          const glm::vec3& offset, float radius, float distance, int layer,
                                          bool ignoreTrigger) {
    CastResultData& result = Result();
    // Clears what the previous cast left, so a miss does not keep an old collider or point.
    result.hit = engine::RaycastHit{};
    result.IsHit = engine::Physics::SphereCast(
        GetStartPoint(target, offset), radius, target.TransformDirection(direction), distance, result.hit,
        layer, ignoreTrigger ? engine::QueryTriggers::Ignore : engine::QueryTriggers::UseGlobal);
    return result;
}

CastResultData& CastExtension::RayCast(const engine::Transform& target, const glm::vec3& direction,
                                       const glm::vec3& offset, float distance, int layer) {
    CastResultData& result = Result();
    result.hit = engine::RaycastHit{};
    result.IsHit =
        engine::Physics::Raycast(GetStartPoint(target, offset), target.TransformDirection(direction),
                                 distance, result.hit, layer, engine::QueryTriggers::Ignore);
    return result;
}

CastResultData& CastExtension::RayCast(const engine::Transform& target, const CastConfig& config) {
    return RayCast(target, config.Direction, config.StartOffset, config.Distance, config.Layer);
}
