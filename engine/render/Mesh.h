#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles with per-vertex normals and UVs. Primitives come from Primitive(name); authored
// meshes are JSON ({"type": "Mesh", "positions": [[x,y,z]...], "indices": [...], "uvs": [...]})
// or OBJ files. Authored meshes are flat-shaded (one normal per face) unless "smooth" is set,
// which suits the game's low-poly look.
class Mesh final : public Asset {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // Authored form (JSON); turned into vertices in OnLoaded.
    std::string primitive;  // a primitive name instead of a vertex list
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<int32_t> triangles;
    bool smooth = false;

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;

    // Recomputes the bounds and the version (after changing vertices in code).
    void MarkChanged();
    uint32_t Version() const { return version_; }
    glm::vec3 BoundsMin() const { return boundsMin_; }
    glm::vec3 BoundsMax() const { return boundsMax_; }

    // A shared primitive: "box" (1 m cube), "sphere" (diameter 1), "capsule" (height 2,
    // diameter 1), "cylinder" (height 2, diameter 1), "cone" (height 1, base diameter 1),
    // "plane" (10 x 10, facing up), "quad" (1 x 1, facing -Z... towards a camera looking +Z).
    // Null, with one log line, for an unknown name.
    static std::shared_ptr<Mesh> Primitive(std::string_view name);
    // Builds a mesh from positions and triangle indices, flat or smooth shaded.
    static std::shared_ptr<Mesh> FromTriangles(const std::vector<glm::vec3>& positions,
                                               const std::vector<uint32_t>& indices,
                                               const std::vector<glm::vec2>& uvs = {}, bool smooth = false);
    // Parses an OBJ file (v, vt, f; polygons fanned); null, with a log line, on failure.
    static std::shared_ptr<Mesh> LoadObj(const std::string& file);

private:
    glm::vec3 boundsMin_{0}, boundsMax_{0};
    uint32_t version_ = 1;
};

}  // namespace engine
