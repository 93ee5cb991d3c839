/*
 * Holds a triangle mesh and checks it before it is offered as a collision shape.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Told only after both arrays are replaced, so no one sees new indices with old vertices.
    ShapeChanged();
}

bool MeshCollider::Describe(ShapeDesc& out, std::string& problem) const {
    if (indices_.size() < 3 || indices_.size() % 3 != 0) {
        problem =
            Str("mesh has ", indices_.size(), " indices; needs at least one triangle (three per triangle)");
        return false;
    }
    for (int i : indices_) {
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
            problem = Str("mesh index ", i, " is outside the ", vertices_.size(), " vertices");
            return false;
        }
    }
    for (const glm::vec3& p : vertices_) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            problem = "mesh has a non-finite vertex";
            return false;
        }
    }
    out.kind = ShapeDesc::Kind::Mesh;
    // The description points into this collider's own arrays, so it holds only until they are
    // replaced or the collider is destroyed. The checks above ensure that every index is in range
    // and every vertex finite.
    out.vertices = &vertices_;
    out.indices = &indices_;
    return true;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("vertices", vertices_);
    v("indices", indices_);
}

}  // namespace engine
