/*
 * Feeds one authored shape into the geometry a surface is gathering, and neither registers with
 * the navigation world nor keeps state between calls.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/Transform.h"

namespace engine {

void NavMeshSource::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("center", center);
    v("size", size);
    v("vertices", vertices);
    v("indices", indices);
    v("area", area);
    v("walkable", walkable);
}

void NavMeshSource::Gather(NavGeometry& geometry) const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    // kBlocking takes the place of the area, so `area` has no effect while `walkable` is false.
    const int a = walkable ? area : NavGeometry::kBlocking;
    if (vertices.empty()) {
        geometry.AddBox(m, center, size, a);
    } else {
        geometry.AddMesh(m, vertices, indices, a);
    }
}

}  // namespace engine
