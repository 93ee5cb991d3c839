#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {

// Authored navigation geometry placed by the object's transform: a box, or a triangle list when
// `vertices` is not empty (triangles counter-clockwise seen from above are the walkable side).
// Only read when a surface bakes; moving it afterwards needs NavMeshSurface::Bake().
class NavMeshSource : public Behaviour {
public:
    glm::vec3 center{0};              // [m] in the object's space
    glm::vec3 size{1, 1, 1};          // [m] box size
    std::vector<glm::vec3> vertices;  // [m] in the object's space
    std::vector<int> indices;         // three per triangle
    int area = 0;                     // 0..14: the area bit this ground belongs to
    bool walkable = true;             // false: blocks but is never stood on

    void Fields(FieldVisitor& v) override;
    // Adds this source's triangles in world space.
    void Gather(NavGeometry& geometry) const;
};

}  // namespace engine
