#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

// Triangle soup in world space, the input of a navigation bake. Every triangle carries an area:
// 0..14 marks walkable ground of that area (the area's bit in an area mask), kBlocking marks
// geometry that only blocks (walls, pillar sides, anything an agent may not stand on).
class NavGeometry {
public:
    static constexpr int kBlocking = -1;
    static constexpr int kMaxArea = 14;

    void Clear();
    // Areas outside -1..14 are clamped into that range.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area);
    // A box of `size` [m] around `center`, both in the local space of `toWorld`.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area);
    // An indexed mesh in the local space of `toWorld`; indices out of range drop their triangle.
    void AddMesh(const glm::mat4& toWorld, std::span<const glm::vec3> vertices, std::span<const int> indices,
                 int area);
    // An upright n-sided prism (n ≥ 3) approximating a cylinder, sphere or capsule: radius and
    // height [m] in the local space of `toWorld`, centred on `center`.
    void AddPrism(const glm::mat4& toWorld, const glm::vec3& center, float radius, float height, int sides,
                  int area);

    const std::vector<float>& Vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& Indices() const { return indices_; }      // three per triangle
    const std::vector<int8_t>& Areas() const { return areas_; }       // one per triangle
    size_t TriangleCount() const { return areas_.size(); }
    bool Empty() const { return areas_.empty(); }
    glm::vec3 BoundsMin() const { return boundsMin_; }  // meaningless while empty
    glm::vec3 BoundsMax() const { return boundsMax_; }
    // A content hash of the triangles and their areas (stable between runs).
    uint64_t Hash() const;

private:
    int AddVertex(const glm::vec3& p);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<int8_t> areas_;
    glm::vec3 boundsMin_{0};
    glm::vec3 boundsMax_{0};
};

// FNV-1a over raw bytes, for cache keys.
uint64_t NavHashBytes(const void* data, size_t size, uint64_t seed = 1469598103934665603ull);

}  // namespace engine
