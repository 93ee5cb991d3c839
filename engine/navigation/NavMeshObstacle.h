#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshBaker.h"

namespace engine {

enum class NavObstacleShape { Box, Cylinder };

// A box or upright cylinder that cuts a hole into the navigation mesh while enabled and
// carving. The tiles it touches are re-baked at the navigation world's next flush (about
// 2–3 ms per tile) and again when it moves more than `moveThreshold` or is disabled. The hole
// is widened by the agent radius, like any wall.
class NavMeshObstacle : public Behaviour {
public:
    NavObstacleShape shape = NavObstacleShape::Box;
    glm::vec3 center{0};         // [m] in the object's space
    glm::vec3 size{1, 1, 1};     // [m] box size; cylinder: x = diameter, y = height
    bool carving = true;         // false: the mesh is left alone
    float moveThreshold = 0.1f;  // [m]

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh();  // applies field edits now rather than at the next frame
    // The hole this obstacle cuts where it stands now, with its world bounds (reaching a little
    // below its base, so an obstacle resting on or floating just above the floor still carves).
    NavCarve Carve(glm::vec3& boundsMin, glm::vec3& boundsMax) const;

private:
    bool registered_ = false;
};

}  // namespace engine

ENGINE_ENUM(engine::NavObstacleShape, {"Box", 0}, {"Cylinder", 1});
