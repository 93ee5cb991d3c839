#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

#ifdef PARKOUR_NAV_WITH_PHYSICS
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#endif

namespace engine {

// Solid (non-trigger) colliders become walkable ground of area 0: boxes exactly, meshes as their
// triangles, spheres and upright capsules as 12-sided prisms, lying capsules as boxes. An
// object that also carries a NavMeshSource is described by the source alone (that is how an
// author gives collider ground another area or makes it unwalkable).
void GatherPhysicsColliders(NavGeometry& geometry, int layerMask, const NavMeshSurface& surface) {
#ifdef PARKOUR_NAV_WITH_PHYSICS
    const GameObject& owner = surface.GetGameObject();
    std::vector<Collider*> colliders = surface.collectChildren
                                           ? owner.GetComponentsInChildren<Collider>()
                                           : owner.GetRuntime().FindObjectsOfType<Collider>();
    for (Collider* c : colliders) {
        const GameObject& go = c->GetGameObject();
        if (!c->IsActiveAndEnabled() || c->IsTrigger() || !(layerMask & (1 << go.Layer()))) continue;
        if (dynamic_cast<CharacterController*>(c)) continue;  // characters walk the mesh, they are not ground
        if (go.GetComponent<NavMeshSource>()) continue;
        ShapeDesc shape;
        std::string problem;
        if (!c->Describe(shape, problem)) continue;
        const glm::mat4& m = c->GetTransform().LocalToWorld();
        const glm::vec3 centre = c->Center();
        switch (shape.kind) {
            case ShapeDesc::Kind::Box:
                geometry.AddBox(m, centre, shape.halfExtents * 2.0f, 0);
                break;
            case ShapeDesc::Kind::Sphere:
                geometry.AddPrism(m, centre, shape.radius, shape.radius * 2, 12, 0);
                break;
            case ShapeDesc::Kind::Capsule:
                if (shape.axis == 1) {
                    geometry.AddPrism(m, centre, shape.radius, shape.height, 12, 0);
                } else {
                    glm::vec3 size(shape.radius * 2);
                    size[shape.axis] = shape.height;
                    geometry.AddBox(m, centre, size, 0);
                }
                break;
            case ShapeDesc::Kind::Mesh:
                if (shape.vertices && shape.indices) {
                    std::vector<glm::vec3> moved(*shape.vertices);
                    for (auto& v : moved) v += centre;
                    geometry.AddMesh(m, moved, *shape.indices, 0);
                }
                break;
        }
    }
#else
    (void)geometry;
    (void)layerMask;
    (void)surface;
#endif
}

}  // namespace engine
