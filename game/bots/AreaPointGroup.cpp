/*
 * Picks random successors and points for a bot moving through the waypoint graph, and filters the
 * suicide points ahead of it. The lists are filled through Fields under the names given there, so
 * renaming one breaks stored assets.
 */
#include "game/bots/AreaPointGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bots/BotSuicidePoint.h"

namespace OruBot {

void AreaPointGroup::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("Points", Points);
    v("NextGroups", NextGroups);
    v("SuicidePoints", SuicidePoints);
}

AreaPointGroup* AreaPointGroup::GetRandomNextGroup() const {
    auto index = engine::Random::Global().PickIndex(NextGroups.size());
    // Null for an empty list, but also for an entry whose reference is unset.
    return index ? NextGroups[*index].Get() : nullptr;
}

engine::Transform* AreaPointGroup::GetRandomPoint() const {
    auto index = engine::Random::Global().PickIndex(Points.size());
    engine::Transform* point = index ? Points[*index].Get() : nullptr;
    if (!point)
        engine::Log::WarningOnce(engine::Str("bot-points-", InstanceId()),
                                 engine::Str("AreaPointGroup '", GetGameObject().Name(), "' has no points"));
    return point;
}

void AreaPointGroup::GetValidSuicidePoints(const glm::vec3& target, const glm::vec3& direction,
                                           float minFrontDistance, std::vector<BotSuicidePoint*>& out) const {
    out.clear();
    for (const auto& point : SuicidePoints) {
        if (point && IsFrontOf(point->GetTransform().Position(), target, direction, minFrontDistance))
            out.push_back(point.Get());
    }
}

bool AreaPointGroup::IsFrontOf(const glm::vec3& position, const glm::vec3& target, const glm::vec3& direction,
                               float minFrontDistance) {
    // Measures from a spot minFrontDistance ahead of the target, so direction should have unit
    // length. With the target at z = 0, direction +z and distance 2, z = 3 is in front and z = 1
    // is not.
    const glm::vec3 d = position - target - direction * minFrontDistance;
    const float length = glm::length(d);
    // Avoids dividing by zero when the position is that very spot.
    if (length < 0.00001f) return false;
    return glm::dot(d / length, direction) > 0;
}

}  // namespace OruBot
