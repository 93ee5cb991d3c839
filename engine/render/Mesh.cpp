/*
 * Builds triangle meshes from three sources: named primitives, authored position lists and OBJ
 * files. Apart from the box, which writes its vertices directly, they all gather positions and
 * triangle indices and pass them to FromTriangles, which adds normals and fallback UVs.
 * MarkChanged then refreshes the bounds and version that belong to the vertices. Primitives are
 * built on first request and shared from a cache, while OnLoaded copies geometry into the mesh
 * being loaded.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// A ring of `sides` points at height y and radius r, optionally offset in angle.
void Ring(std::vector<glm::vec3>& p, int sides, float y, float r) {
    // The last point stops one step short of the full circle; the index code wraps back to the
    // first point with a modulo, so no vertex is doubled at the seam.
    for (int i = 0; i < sides; ++i) {
        float a = 2 * kPi * i / sides;
        p.push_back({std::cos(a) * r, y, std::sin(a) * r});
    }
}

// Connects ring a (start index) to ring b with quads, outward facing.
void Band(std::vector<uint32_t>& idx, uint32_t a, uint32_t b, int sides) {
    // Ring a must be the lower one for the quads to face outward; swapping the two turns them
    // inside out. Both rings need the same number of sides. With 12 sides, i = 11 joins point 11
    // back to point 0.
    for (int i = 0; i < sides; ++i) {
        uint32_t i0 = a + i, i1 = a + (i + 1) % sides, j0 = b + i, j1 = b + (i + 1) % sides;
        idx.insert(idx.end(), {i0, j0, j1, i0, j1, i1});
    }
}

// Closes a ring with a fan around a new centre vertex. The rim reuses the ring's own vertices, so
// under smooth shading their normals blend the cap with the side. The two windings make the fan
// face up or down.
void Cap(std::vector<glm::vec3>& p, std::vector<uint32_t>& idx, uint32_t ring, int sides, float y, bool up) {
    uint32_t c = static_cast<uint32_t>(p.size());
    p.push_back({0, y, 0});
    for (int i = 0; i < sides; ++i) {
        uint32_t i0 = ring + i, i1 = ring + (i + 1) % sides;
        if (up) {
            idx.insert(idx.end(), {c, i1, i0});
        } else {
            idx.insert(idx.end(), {c, i0, i1});
        }
    }
}

std::shared_ptr<Mesh> MakeBox() {
    auto m = std::make_shared<Mesh>();
    // Each face gets four vertices of its own, 24 in all, because the three faces meeting at a
    // corner need different normals.
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& normal : n) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero. Top and bottom therefore use X and the other faces Y. For normal (1, 0, 0), u is
        // (0, 1, 0) and v is (0, 0, 1).
        glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(normal, u);
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto c : corners) {
            m->vertices.push_back(
                {normal * 0.5f + u * (c.x * 0.5f) + v * (c.y * 0.5f), normal, (c + 1.0f) * 0.5f});
        }
        // Wind counter-clockwise seen from outside.
        glm::vec3 e1 = m->vertices[base + 1].position - m->vertices[base].position;
        glm::vec3 e2 = m->vertices[base + 2].position - m->vertices[base].position;
        if (glm::dot(glm::cross(e1, e2), normal) > 0) {
            m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        } else {
            m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    m->MarkChanged();
    return m;
}

// Vertices run from the bottom pole through the rings to the top pole. Needs at least 2 stacks,
// since the pole fans use the first and last ring. With 12 sides and 8 stacks the sphere has 7
// rings and 86 vertices; the capsule has one ring more and 98.
std::shared_ptr<Mesh> MakeSphere(float radius, int sides, int stacks, float stretch) {
    // Latitude rings; `stretch` > 0 splits the sphere at the equator into a capsule.
    std::vector<glm::vec3> p;
    std::vector<uint32_t> idx;
    p.push_back({0, -radius - stretch, 0});
    std::vector<uint32_t> rings;
    for (int s = 1; s < stacks; ++s) {
        float lat = -kPi / 2 + kPi * s / stacks;
        float y = std::sin(lat) * radius;
        // Moves the lower half down and the upper half up by stretch, which leaves the straight
        // wall of the capsule between them.
        float off = stretch > 0 ? (lat < 0 ? -stretch : stretch) : 0;
        // With an even stack count one ring falls on the equator. It belongs to both halves, so it
        // is written twice, at -stretch and +stretch, and the band between the copies forms the
        // wall.
        if (stretch > 0 && s == stacks / 2 && stacks % 2 == 0) {
            rings.push_back(static_cast<uint32_t>(p.size()));
            Ring(p, sides, -stretch, radius);
            rings.push_back(static_cast<uint32_t>(p.size()));
            Ring(p, sides, stretch, radius);
            continue;
        }
        rings.push_back(static_cast<uint32_t>(p.size()));
        Ring(p, sides, y + off, std::cos(lat) * radius);
    }
    uint32_t top = static_cast<uint32_t>(p.size());
    p.push_back({0, radius + stretch, 0});
    for (int i = 0; i < sides; ++i) {
        // The two fans run in opposite directions so that the bottom one faces down and the top
        // one up.
        idx.insert(idx.end(), {0u, rings.front() + i, rings.front() + (i + 1) % sides});
        idx.insert(idx.end(), {top, rings.back() + (i + 1) % sides, rings.back() + i});
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) Band(idx, rings[r], rings[r + 1], sides);
    // Shared vertices: the renderer shades faces flat from the surface slope.
    return Mesh::FromTriangles(p, idx, {}, true);
}

// The bottom ring starts at index 0 and the top ring at index `sides`, which is what the Band and
// Cap calls rely on. A topRadius of 0 gives a cone with a single apex and no top cap.
std::shared_ptr<Mesh> MakeCylinder(float bottomRadius, float topRadius, float height, int sides) {
    std::vector<glm::vec3> p;
    std::vector<uint32_t> idx;
    Ring(p, sides, -height / 2, bottomRadius);
    if (topRadius > 0) {
        Ring(p, sides, height / 2, topRadius);
        Band(idx, 0, sides, sides);
        Cap(p, idx, sides, sides, height / 2, true);
    } else {
        uint32_t apex = static_cast<uint32_t>(p.size());
        p.push_back({0, height / 2, 0});
        for (int i = 0; i < sides; ++i)
            idx.insert(idx.end(), {static_cast<uint32_t>(i), apex, static_cast<uint32_t>((i + 1) % sides)});
    }
    Cap(p, idx, 0, sides, -height / 2, false);
    return Mesh::FromTriangles(p, idx, {}, true);
}

// Lays out (cells + 1) squared vertices row by row, in XZ for a plane and in XY otherwise, with
// UVs running 0 to 1 over the whole sheet. A plane of 10 cells has 121 vertices and 200 triangles.
std::shared_ptr<Mesh> MakeQuad(float size, bool plane, int cells) {
    std::vector<glm::vec3> p;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> idx;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            float fx = static_cast<float>(x) / cells - 0.5f, fz = static_cast<float>(z) / cells - 0.5f;
            p.push_back(plane ? glm::vec3(fx * size, 0, fz * size) : glm::vec3(fx * size, fz * size, 0));
            uv.push_back({fx + 0.5f, fz + 0.5f});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // A row holds cells + 1 vertices, so the next row is that far ahead. With 10 cells, x
            // = 2 and z = 1 give a = 13, b = 14, c = 24 and d = 25.
            uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            if (plane) {
                idx.insert(idx.end(), {a, c, d, a, d, b});
            } else {
                idx.insert(idx.end(), {a, d, c, a, b, d});
            }
        }
    }
    return Mesh::FromTriangles(p, idx, uv, true);
}

}  // namespace

void Mesh::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("primitive", primitive);
    v("positions", positions);
    v("uvs", uvs);
    v("triangles", triangles);
    v("smooth", smooth);
}

// Turns the authored fields into drawable geometry. A primitive name takes precedence over a
// position list, and an unknown name leaves the geometry as it was.
void Mesh::OnLoaded() {
    if (!primitive.empty()) {
        if (auto p = Primitive(primitive)) {
            // Copies rather than shares, so later edits to this mesh don't reach the cached
            // primitive.
            vertices = p->vertices;
            indices = p->indices;
        }
    } else {
        std::vector<uint32_t> idx;
        for (int32_t i : triangles) {
            // One bad index abandons the load before anything is assigned. FromTriangles does no
            // range checks of its own, so this must come first.
            if (i < 0 || static_cast<size_t>(i) >= positions.size()) {
                Log::Warning(Str("mesh ", Path(), ": triangle index ", i, " is out of range"));
                return;
            }
            idx.push_back(static_cast<uint32_t>(i));
        }
        // Drops an incomplete last triangle, so 8 indices become 6. The smooth path of
        // FromTriangles keeps the index list whole and would otherwise carry the leftovers along.
        idx.resize(idx.size() / 3 * 3);
        // UVs count only when there is one per position; otherwise an empty list selects the
        // fallback mapping.
        auto m = FromTriangles(positions, idx,
                               uvs.size() == positions.size() ? uvs : std::vector<glm::vec2>{}, smooth);
        vertices = m->vertices;
        indices = m->indices;
    }
    MarkChanged();
}

void Mesh::MarkChanged() {
    ++version_;
    // Starts from an inverted box so that the first vertex sets both corners. An empty mesh would
    // keep that inverted box, hence the reset to zero at the end.
    boundsMin_ = glm::vec3(1e30f);
    boundsMax_ = glm::vec3(-1e30f);
    for (auto& v : vertices) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
    if (vertices.empty()) boundsMin_ = boundsMax_ = glm::vec3(0);
}

// Smooth keeps one vertex per position and averages normals; flat writes three new vertices per
// triangle so that each face has its own normal. Every index must be below the position count.
std::shared_ptr<Mesh> Mesh::FromTriangles(const std::vector<glm::vec3>& p, const std::vector<uint32_t>& idx,
                                          const std::vector<glm::vec2>& uvs, bool smooth) {
    auto m = std::make_shared<Mesh>();
    // Positions without a UV get one from their coordinates: (1, 2, 3) maps to (4, 2).
    auto uvOf = [&](uint32_t i) { return i < uvs.size() ? uvs[i] : glm::vec2(p[i].x + p[i].z, p[i].y); };
    if (smooth) {
        std::vector<glm::vec3> normals(p.size(), glm::vec3(0));
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            // The cross product is left unnormalised on purpose: its length is twice the
            // triangle's area, so larger faces weigh more in the average.
            glm::vec3 n = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            for (int k = 0; k < 3; ++k) normals[idx[t + k]] += n;
        }
        for (size_t i = 0; i < p.size(); ++i) {
            float len = glm::length(normals[i]);
            m->vertices.push_back(
                {p[i], len > 0 ? normals[i] / len : glm::vec3(0, 1, 0), uvOf(static_cast<uint32_t>(i))});
        }
        m->indices = idx;
    } else {
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            glm::vec3 n = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            // A triangle without area has no direction, so it gets an upward normal instead of a
            // division by zero.
            float len = glm::length(n);
            n = len > 0 ? n / len : glm::vec3(0, 1, 0);
            for (int k = 0; k < 3; ++k) {
                m->indices.push_back(static_cast<uint32_t>(m->vertices.size()));
                m->vertices.push_back({p[idx[t + k]], n, uvOf(idx[t + k])});
            }
        }
    }
    m->MarkChanged();
    return m;
}

// The mesh returned is the cached one, so changing it changes every user of that name. Aliases are
// cached separately: "box" and "cube" give two meshes.
std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
    // The transparent comparator lets find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "box" || name == "cube")
        m = MakeBox();
    else if (name == "sphere")
        m = MakeSphere(0.5f, 12, 8, 0);
    else if (name == "capsule")
        m = MakeSphere(0.5f, 12, 8, 0.5f);
    else if (name == "cylinder")
        m = MakeCylinder(0.5f, 0.5f, 2, 12);
    else if (name == "cone")
        m = MakeCylinder(0.5f, 0, 1, 12);
    else if (name == "plane")
        m = MakeQuad(10, true, 10);
    else if (name == "quad")
        m = MakeQuad(1, false, 1);
    // Unknown names are not cached, so each request comes back here, but the warning is keyed by
    // name.
    if (!m) {
        Log::WarningOnce(Str("mesh:", name), Str("unknown mesh primitive '", name, "'"));
        return nullptr;
    }
    m->SetPath(Str("primitive:", name));
    cache.emplace(std::string(name), m);
    return m;
}

// Gives each face corner its own output vertex, which lets position and UV be indexed separately.
// Tags other than v, vt and f are skipped, and a face may only use vertices that appear above it.
std::shared_ptr<Mesh> Mesh::LoadObj(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error(Str("mesh ", file, ": cannot be read"));
        return nullptr;
    }
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> vt;
    std::vector<glm::vec3> outP;
    std::vector<glm::vec2> outUv;
    std::vector<uint32_t> idx;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            glm::vec3 p;
            ls >> p.x >> p.y >> p.z;
            v.push_back(p);
        } else if (tag == "vt") {
            glm::vec2 t;
            ls >> t.x >> t.y;
            vt.push_back(t);
        } else if (tag == "f") {
            std::vector<uint32_t> face;
            std::string corner;
            while (ls >> corner) {
                // OBJ indices start at 1, so 0 stands for absent or unreadable: it fails the check
                // for a position and gives (0, 0) for a UV.
                int vi = 0, ti = 0;
                char slash;
                std::istringstream cs(corner);
                cs >> vi;
                if (cs.peek() == '/') {
                    cs >> slash;
                    // A second slash straight away, as in "3//5", means the corner has no UV.
                    // Whatever follows the UV index is ignored.
                    if (cs.peek() != '/') cs >> ti;
                }
                // Negative indices count back from the newest entry: with 4 vertices read, -1
                // becomes 4.
                if (vi < 0) vi = static_cast<int>(v.size()) + vi + 1;
                if (ti < 0) ti = static_cast<int>(vt.size()) + ti + 1;
                if (vi < 1 || static_cast<size_t>(vi) > v.size()) {
                    Log::Error(Str("mesh ", file, ":", lineNo, ": vertex index out of range"));
                    return nullptr;
                }
                face.push_back(static_cast<uint32_t>(outP.size()));
                outP.push_back(v[vi - 1]);
                outUv.push_back(ti >= 1 && static_cast<size_t>(ti) <= vt.size() ? vt[ti - 1] : glm::vec2(0));
            }
            // Fans from the first corner, so a quad gives 0 1 2 and 0 2 3. Faces with fewer than
            // three corners add nothing.
            for (size_t k = 1; k + 1 < face.size(); ++k)
                idx.insert(idx.end(), {face[0], face[k], face[k + 1]});
        }
    }
    if (idx.empty()) {
        Log::Error(Str("mesh ", file, ": no faces"));
        return nullptr;
    }
    return FromTriangles(outP, idx, outUv, false);
}

}  // namespace engine
