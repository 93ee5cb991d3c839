/*
 * Turns colliders into level rectangles in world space and decides whether one jump or step
 * carries the player between two of them. AddTops asks a collider for its shape and appends its
 * tops to the caller's list, each tagged with the piece index; sloped boxes go through AddBoxTops,
 * other shapes collapse to their bounds. Gap and the height difference of two tops are the inputs
 * Jump::Gets works on. Nothing is kept between calls, and a collider whose shape cannot be
 * described adds nothing.
 */
#include "game/world/CourseTops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace course {

namespace {

constexpr float kStripRise = 0.1f;  // [m] a sloped top is cut into strips rising at most this much
constexpr int kMaxStrips = 64;      // per side of one sloped top

}  // namespace

// Solves the flight for the later moment at which the capsule is at height `rise`, on the way
// down. With speed 5, gravity 10 and rise 0.8, d is 25 − 16 = 9, so the flight lasts (5 + 3) / 10
// = 0.8 s; at runSpeed 4 and radius 0.3 that gives 3.5 m. A negative d means the jump never gets
// that high.
std::optional<float> Jump::Reach(float rise) const {
    float d = speed * speed - 2 * gravity * rise;
    if (d < 0) return std::nullopt;
    return runSpeed * (speed + std::sqrt(d)) / gravity + radius;
}

bool Jump::Gets(float gap, float rise) const {
    // Touching tops need no jump for a step up or for a drop of any depth. Overlapping tops with a
    // higher rise still have to pass the jump test, since a gap of 0 does not help above the apex.
    if (gap <= kTouching && rise <= stepHeight) return true;
    std::optional<float> reach = Reach(rise);
    return reach && gap <= *reach;
}

namespace {

// Grows the rectangle over a point's x/z and raises the top to it.
void Include(Top& t, const glm::vec3& p) {
    t.minX = std::min(t.minX, p.x), t.maxX = std::max(t.maxX, p.x);
    t.minZ = std::min(t.minZ, p.z), t.maxZ = std::max(t.maxZ, p.z);
    t.y = std::max(t.y, p.y);
}

}  // namespace

// The highest point of `points` over their x/z bounds.
Top Bounds(size_t piece, std::initializer_list<glm::vec3> points) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    // Starts inside out, so the first point sets all four sides and the height; an empty list
    // would leave it that way.
    Top t{piece, kHuge, -kHuge, kHuge, -kHuge, -kHuge};
    for (const glm::vec3& p : points) Include(t, p);
    return t;
}

// Edge-to-edge distance over x/z; 0 when the rectangles overlap or touch.
float Gap(const Top& a, const Top& b) {
    // At most one of the two differences is positive on an axis, and 0 wins when the spans
    // overlap. Offsets of 3 and 4 give the diagonal distance 5.
    float dx = std::max({0.0f, a.minX - b.maxX, b.minX - a.maxX});
    float dz = std::max({0.0f, a.minZ - b.maxZ, b.minZ - a.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // The point stops the zero stripping, so 100.00 becomes 100 and not 1, while 1.50 becomes 1.5.
    // A tiny negative such as -0.001 prints as -0.00 and ends up as 0.
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

namespace {

// The face of a box whose outward normal points most upward, cut into strips of at most
// kStripRise of rise along each of its sides.
void AddBoxTops(const engine::Collider& c, const glm::vec3& half, size_t piece, std::vector<Top>& out) {
    const glm::mat4& m = c.GetTransform().LocalToWorld();
    // The inverse transpose keeps normals perpendicular to their faces under non-uniform scale,
    // where the plain matrix would tilt them.
    glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    int axis = 1;
    // A unit normal's y is at least -1, so the first face tried always replaces -2; on a tie the
    // earlier face stays.
    float sign = 1, best = -2;
    for (int a = 0; a < 3; ++a) {
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n(0);
            n[a] = s;
            float up = glm::normalize(normals * n).y;
            if (up > best) best = up, axis = a, sign = s;
        }
    }
    int b = (axis + 1) % 3, d = (axis + 2) % 3;
    // Maps u and v in 0..1 to a world point on the chosen face: 0 and 1 are opposite edges along
    // the two remaining axes.
    auto at = [&](float u, float v) {
        glm::vec3 local = c.Center();
        local[axis] += sign * half[axis];
        local[b] += (2 * u - 1) * half[b];
        local[d] += (2 * v - 1) * half[d];
        return glm::vec3(m * glm::vec4(local, 1));
    };
    // A rise of 0.25 m gives 3 strips and a level side gives 1. Above 6.4 m the cap of 64 makes
    // the strips rise more than kStripRise.
    auto strips = [](float rise) {
        return std::clamp(static_cast<int>(std::ceil(std::abs(rise) / kStripRise)), 1, kMaxStrips);
    };
    glm::vec3 origin = at(0, 0);
    int nu = strips(at(1, 0).y - origin.y), nv = strips(at(0, 1).y - origin.y);
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) {
            float u0 = float(i) / nu, u1 = float(i + 1) / nu, v0 = float(j) / nv, v1 = float(j + 1) / nv;
            // Each strip gets the height of its highest corner. When the face slopes along both
            // sides, the two rises add up within one strip.
            out.push_back(Bounds(piece, {at(u0, v0), at(u1, v0), at(u0, v1), at(u1, v1)}));
        }
    }
}

}  // namespace

// The tops of one collider: level rectangles, several for a sloped box, the bounds for the rest.
void AddTops(const engine::Collider& c, size_t piece, std::vector<Top>& out) {
    engine::ShapeDesc shape;
    std::string problem;
    if (!c.Describe(shape, problem)) return;  // the physics world reports unusable shapes itself
    const engine::Transform& t = c.GetTransform();
    auto world = [&](const glm::vec3& local) { return t.TransformPoint(c.Center() + local); };
    glm::vec3 scale = glm::abs(t.LossyScale());
    // The largest axis scale is applied to the radius, and the absolute value keeps it positive on
    // a mirrored object.
    float radius = shape.radius * std::max({scale.x, scale.y, scale.z});
    auto ball = [&](const glm::vec3& centre, const glm::vec3& other) {
        glm::vec3 lo = glm::min(centre, other) - radius, hi = glm::max(centre, other) + radius;
        return Bounds(piece, {lo, hi});
    };
    switch (shape.kind) {
        case engine::ShapeDesc::Kind::Box:
            AddBoxTops(c, shape.halfExtents, piece, out);
            break;
        case engine::ShapeDesc::Kind::Sphere:
            out.push_back(ball(world(glm::vec3(0)), world(glm::vec3(0))));
            break;
        case engine::ShapeDesc::Kind::Capsule: {
            glm::vec3 end(0);
            // Distance from the centre to the middle of an end cap: height 2 and radius 0.5 give
            // 0.5. A capsule no taller than its diameter becomes a sphere.
            end[shape.axis] = std::max(0.0f, shape.height / 2 - shape.radius);
            out.push_back(ball(world(end), world(-end)));
            break;
        }
        case engine::ShapeDesc::Kind::Mesh: {
            if (!shape.vertices || shape.vertices->empty()) break;
            // Seeded with a real vertex so that Include has valid bounds to grow.
            Top top = Bounds(piece, {world(shape.vertices->front())});
            for (const glm::vec3& v : *shape.vertices) Include(top, world(v));
            out.push_back(top);
            break;
        }
    }
}

std::optional<Top> Extent(const engine::Collider& c, size_t piece, float& bottom) {
    engine::ShapeDesc shape;
    std::string problem;
    if (!c.Describe(shape, problem)) return std::nullopt;
    const engine::Transform& t = c.GetTransform();
    glm::vec3 half = shape.kind == engine::ShapeDesc::Kind::Box ? shape.halfExtents : glm::vec3(shape.radius);
    if (shape.kind == engine::ShapeDesc::Kind::Capsule)
        half[shape.axis] = std::max(shape.radius, shape.height / 2);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // The three bits of `corner` pick the signs of x, y and z, so 5 is +x, −y, +z. All eight are
    // needed because a rotated shape can have its lowest or highest point at any of them.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local = c.Center() + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                 corner & 4 ? half.z : -half.z);
        glm::vec3 p = t.TransformPoint(local);
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    bottom = lo.y;
    return Bounds(piece, {lo, hi});
}

}  // namespace course
