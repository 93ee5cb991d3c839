#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A point-to-point connection between two places on the navigation mesh, in the object's space.
// Agents never cross it on their own: an agent that reaches it stops and reports it (see
// NavMeshAgent::IsOnOffMeshLink); the game moves the object and calls CompleteOffMeshLink().
// Enabling or disabling the component opens or closes the link at once; moving the object or
// editing the fields re-bakes the tile that holds its start (noticed once per frame, or at once
// with Refresh).
class NavMeshLink : public Behaviour {
public:
    glm::vec3 startPoint{0};  // [m] in the object's space
    glm::vec3 endPoint{0, 0, 1};
    float width = 0;  // [m]; ends snap to the mesh within max(width/2, agent radius + 2 cells)
    bool bidirectional = true;
    float costModifier = -1;  // > 0: travel cost per metre; otherwise the area's cost
    int area = 0;             // 0..14: the area bit (agents' and queries' masks)

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Applies field edits now rather than at the next frame.
    void Refresh();

    glm::vec3 WorldStart() const;
    glm::vec3 WorldEnd() const;

private:
    bool registered_ = false;
};

}  // namespace engine
