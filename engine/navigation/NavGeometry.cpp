/*
 * Builds the triangle list a navigation bake reads, and hashes it. Boxes, meshes and prisms are
 * transformed to world space and end up in AddTriangle, which filters and stores them through
 * AddVertex, where the bounds grow. Vertices, indices and areas are appended in step, so the n-th
 * area belongs to the n-th index triple.
 */
#include "engine/navigation/NavGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Passing one call's result as the next call's seed chains several buffers into one hash; a size
// of zero returns the seed unchanged.
uint64_t NavHashBytes(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

void NavGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    areas_.clear();
    boundsMin_ = boundsMax_ = glm::vec3(0);
}

int NavGeometry::AddVertex(const glm::vec3& p) {
    // The first vertex replaces the bounds, since growing them from the zeros left by Clear would
    // pull the world origin into the box.
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = p;
    } else {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
    return static_cast<int>(vertices_.size() / 3 - 1);
}

static bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    // All three corners are tested before any is stored, so a dropped triangle leaves no stray
    // vertices and no NaN or infinity in the bounds.
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    indices_.insert(indices_.end(), {ia, ib, ic});
    // Clamping comes before the narrowing cast: area 200 is stored as 14, where a bare cast to
    // int8_t would wrap it.
    areas_.push_back(static_cast<int8_t>(std::clamp(area, kBlocking, kMaxArea)));
}

void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area) {
    // With a negative size made positive, each corner bit keeps its meaning and the face table its
    // winding.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    glm::vec3 c[8];
    // Bit 0 of the corner number picks the x side, bit 1 y and bit 2 z, so corner 6 (binary 110)
    // is low x, high y, high z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        c[i] = glm::vec3(toWorld * glm::vec4(local, 1));
    }
    // Faces wound counter-clockwise seen from outside (top face up), so the top is walkable.
    static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                                    {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        AddTriangle(c[f[0]], c[f[1]], c[f[2]], area);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]], area);
    }
}

void NavGeometry::AddMesh(const glm::mat4& toWorld, std::span<const glm::vec3> vertices,
                          std::span<const int> indices, int area) {
    const int n = static_cast<int>(vertices.size());
    // An incomplete last triple is ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        AddTriangle(glm::vec3(toWorld * glm::vec4(vertices[a], 1)),
                    glm::vec3(toWorld * glm::vec4(vertices[b], 1)),
                    glm::vec3(toWorld * glm::vec4(vertices[c], 1)), area);
    }
}

void NavGeometry::AddPrism(const glm::mat4& toWorld, const glm::vec3& center, float radius, float height,
                           int sides, int area) {
    sides = std::clamp(sides, 3, 32);
    const float r = std::abs(radius), hh = std::abs(height) * 0.5f;
    auto at = [&](int i, float y) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        return glm::vec3(toWorld * glm::vec4(center + glm::vec3(std::cos(a) * r, y, std::sin(a) * r), 1));
    };
    const glm::vec3 top = glm::vec3(toWorld * glm::vec4(center + glm::vec3(0, hh, 0), 1));
    const glm::vec3 bottom = glm::vec3(toWorld * glm::vec4(center - glm::vec3(0, hh, 0), 1));
    // Each side adds a top wedge, a bottom wedge and two wall triangles, so 6 sides make 24
    // triangles. The top wedge takes j before i to face up; the bottom one takes i first to face
    // down.
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        AddTriangle(top, at(j, hh), at(i, hh), area);
        AddTriangle(bottom, at(i, -hh), at(j, -hh), area);
        AddTriangle(at(i, -hh), at(i, hh), at(j, hh), area);
        AddTriangle(at(i, -hh), at(j, hh), at(j, -hh), area);
    }
}

// The hash depends on order: the same triangles added in another sequence give another value.
uint64_t NavGeometry::Hash() const {
    uint64_t h = NavHashBytes(vertices_.data(), vertices_.size() * sizeof(float));
    h = NavHashBytes(indices_.data(), indices_.size() * sizeof(int), h);
    return NavHashBytes(areas_.data(), areas_.size(), h);
}

}  // namespace engine
