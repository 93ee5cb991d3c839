#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace OruBot {

class BotSuicidePoint;

// One node of an area's waypoint graph: interchangeable target points (a bot picks one at
// random), the groups that may follow it in the same area (none for the area's exit) and the
// suicide points a bot may use while heading for it.
class AreaPointGroup : public engine::Behaviour {
public:
    static constexpr const char* AreaPointTag = "AreaPoint";

    void Fields(engine::FieldVisitor& v) override;

    bool HasNext() const { return !NextGroups.empty(); }
    // A uniformly random successor, or null for the exit group.
    AreaPointGroup* GetRandomNextGroup() const;
    // A uniformly random point, or null when there is none (logged once: an authoring fault).
    engine::Transform* GetRandomPoint() const;
    // The suicide points in front of `target` along `direction` (see IsFrontOf), in list order,
    // into `out` (cleared first).
    void GetValidSuicidePoints(const glm::vec3& target, const glm::vec3& direction, float minFrontDistance,
                               std::vector<BotSuicidePoint*>& out) const;
    // Whether `position` lies beyond the plane facing along `direction` at minFrontDistance
    // ahead of `target` (three-dimensional; a point on the plane is not in front).
    static bool IsFrontOf(const glm::vec3& position, const glm::vec3& target, const glm::vec3& direction,
                          float minFrontDistance);

    std::vector<engine::Ref<engine::Transform>> Points;
    std::vector<engine::Ref<AreaPointGroup>> NextGroups;
    std::vector<engine::Ref<BotSuicidePoint>> SuicidePoints;
};

}  // namespace OruBot
