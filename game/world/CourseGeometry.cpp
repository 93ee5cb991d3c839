/*
 * Turns colliders into level rectangles and answers whether one jump gets from one to another.
 * AddWalkableTops appends rectangles tagged with the caller's piece index, TopGap measures between
 * two of them, and CourseJump weighs that gap and the rise against the jump that LoadCourseJump
 * reads from the resources. Sloped or round shapes are rounded up to their highest point.
 */
#include "game/world/CourseGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <initializer_list>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/world/DeadlyStreamQv.h"
#include "game/world/TrapGroundQv.h"

namespace {

using engine::Str;

constexpr const char* kMoveConfigs = "Configs/PlayerMoveConfigs";
constexpr const char* kPlayerTemplate = "Prefabs/Player/Player";
constexpr float kStripRise = 0.1f;  // [m] a sloped top is cut into strips rising at most this much
constexpr int kMaxStrips = 64;      // per side of one sloped top

// Grows the rectangle over a point's x/z and raises the top to it.
void Include(CourseTop& t, const glm::vec3& p) {
    t.minX = std::min(t.minX, p.x), t.maxX = std::max(t.maxX, p.x);
    t.minZ = std::min(t.minZ, p.z), t.maxZ = std::max(t.maxZ, p.z);
    t.y = std::max(t.y, p.y);
}

// The highest point of `points` over their x/z bounds.
CourseTop Bounds(size_t piece, std::initializer_list<glm::vec3> points) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    // The bounds start inside out, so the first point included sets every side and the height.
    CourseTop t{piece, kHuge, -kHuge, kHuge, -kHuge, -kHuge};
    for (const glm::vec3& p : points) Include(t, p);
    return t;
}

// The face of a box whose outward normal points most upward, cut into strips of at most
// kStripRise of rise along each of its sides.
void AddBoxTops(const engine::Collider& c, const glm::vec3& half, size_t piece, std::vector<CourseTop>& out) {
    const glm::mat4& m = c.GetTransform().LocalToWorld();
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale, where
    // the plain matrix would tilt them.
    glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    int axis = 1;
    // A unit normal's y is never below -1, so -2 lets the first face win; on a tie the earlier
    // face stays.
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
    // Maps u and v from 0..1 to the two edges of the chosen face, then to world space.
    auto at = [&](float u, float v) {
        glm::vec3 local = c.Center();
        local[axis] += sign * half[axis];
        local[b] += (2 * u - 1) * half[b];
        local[d] += (2 * v - 1) * half[d];
        return glm::vec3(m * glm::vec4(local, 1));
    };
    auto strips = [](float rise) {
        // A rise of 0.35 m gives ceil(3.5) = 4 strips and a level side gives 0, raised to 1. Past
        // 6.4 m the cap of 64 holds and strips rise more than kStripRise.
        return std::clamp(static_cast<int>(std::ceil(std::abs(rise) / kStripRise)), 1, kMaxStrips);
    };
    glm::vec3 origin = at(0, 0);
    int nu = strips(at(1, 0).y - origin.y), nv = strips(at(0, 1).y - origin.y);
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) {
            float u0 = float(i) / nu, u1 = float(i + 1) / nu, v0 = float(j) / nv, v1 = float(j + 1) / nv;
            // Each cell becomes an axis-aligned rectangle at its highest corner, so on a box
            // turned about y the cells cover more than the face and overlap.
            out.push_back(Bounds(piece, {at(u0, v0), at(u1, v0), at(u0, v1), at(u1, v1)}));
        }
    }
}

}  // namespace

std::optional<float> CourseJump::Reach(float rise) const {
    // The squared vertical speed left at that height, negative above the apex. With speed 8,
    // gravity 20 and rise 1.2 it is 64 - 48 = 16.
    float d = speed * speed - 2 * gravity * rise;
    if (d < 0) return std::nullopt;
    // Adding the root picks the second crossing of that height, on the way down. Continuing the
    // example, (8 + 4) / 20 = 0.6 s in the air, so a run speed of 5 covers 3 m plus the radius.
    return runSpeed * (speed + std::sqrt(d)) / gravity + radius;
}

bool CourseJump::Gets(float gap, float rise) const {
    // Any drop passes here too, since a negative rise is below the step height.
    if (gap <= kTouching && rise <= stepHeight) return true;
    std::optional<float> reach = Reach(rise);
    return reach && gap <= *reach;
}

float TopGap(const CourseTop& a, const CourseTop& b) {
    // At most one of the two differences is positive, and overlap on an axis leaves 0. Gaps of 3
    // in x and 4 in z give 5 corner to corner.
    float dx = std::max({0.0f, a.minX - b.maxX, b.minX - a.maxX});
    float dz = std::max({0.0f, a.minZ - b.maxZ, b.minZ - a.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

bool IsDeadlyFloor(const engine::GameObject& go) {
    return go.GetComponent<TrapGroundQv>() || go.GetComponent<DeadlyStreamQv>();
}

// The tops of one collider: level rectangles, several for a sloped box, the bounds for the rest.
void AddWalkableTops(const engine::Collider& c, size_t piece, std::vector<CourseTop>& out) {
    engine::ShapeDesc shape;
    std::string problem;
    if (!c.Describe(shape, problem)) return;  // the physics world reports unusable shapes itself
    const engine::Transform& t = c.GetTransform();
    auto world = [&](const glm::vec3& local) { return t.TransformPoint(c.Center() + local); };
    glm::vec3 scale = glm::abs(t.LossyScale());
    // The largest axis scale is applied to the radius, so uneven scale enlarges the ball rather
    // than shrinking it.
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
            // Distance from the centre to each end ball's centre: height 2 and radius 0.5 give
            // 0.5. A height below the diameter gives 0, leaving a single ball.
            end[shape.axis] = std::max(0.0f, shape.height / 2 - shape.radius);
            out.push_back(ball(world(end), world(-end)));
            break;
        }
        case engine::ShapeDesc::Kind::Mesh: {
            if (!shape.vertices || shape.vertices->empty()) break;
            CourseTop top = Bounds(piece, {world(shape.vertices->front())});
            for (const glm::vec3& v : *shape.vertices) Include(top, world(v));
            out.push_back(top);
            break;
        }
    }
}

std::optional<CourseJump> LoadCourseJump(std::string& problem) {
    auto configs = engine::Resources::Load<PlayerMoveConfigsQv>(kMoveConfigs);
    auto player = engine::Resources::Load<engine::Template>(kPlayerTemplate);
    // ReadRootComponent fills this in the condition chain below, so its values are read only in
    // the last branch, after that call has succeeded.
    engine::CharacterController controller;
    if (!configs) {
        problem = Str(kMoveConfigs, " is missing");
    } else if (!player || !player->ReadRootComponent(controller)) {
        problem = Str(kPlayerTemplate, " has no CharacterController on its root");
    } else if (!(configs->Gravity > 0) || !(configs->NormalJumpForce > 0) || !(configs->BaseMoveSpeed > 0)) {
        problem = Str(kMoveConfigs, ": Gravity, NormalJumpForce and BaseMoveSpeed must be above 0");
    } else {
        // The order must match CourseJump's fields: speed, gravity, run speed, step height,
        // radius. Gravity is above 0 by now, which the divisions in Reach and Apex rely on.
        return CourseJump{configs->NormalJumpForce, configs->Gravity, configs->BaseMoveSpeed,
                          controller.StepOffset(), controller.Radius()};
    }
    return std::nullopt;
}
