#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh: `vertices` in local units, `indices` three per triangle. Authored in
// JSON or handed over by code (for example from a render mesh) with SetMesh. Triangles are
// two-sided for contacts; casts starting inside report no hit on the far side.
class MeshCollider final : public Collider {
public:
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);

    bool Describe(ShapeDesc& out, std::string& problem) const override;
    void Fields(FieldVisitor& v) override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
