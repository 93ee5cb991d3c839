#pragma once

#include <glm/glm.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

// The geometry of the course check (CourseReachCheck.h): walkable tops as level rectangles and
// the player's single jump between them.

namespace course {

constexpr float kTouching = 0.01f;  // [m] tops this close apart can be walked across

// The player's single jump, as the course has to be built for it.
struct Jump {
    float speed = 0;       // vertical speed at take-off [m/s]
    float gravity = 0;     // [m/s², > 0]
    float runSpeed = 0;    // horizontal speed in the air [m/s]
    float stepHeight = 0;  // what the controller climbs without a jump [m]
    float radius = 0;      // the capsule lands with its edge on a top: slack on every jump [m]

    float Apex() const { return speed * speed / (2 * gravity); }
    // Horizontal ground covered by a jump that lands `rise` higher (negative: lower), capsule
    // radius included; none when the rise is above the apex.
    std::optional<float> Reach(float rise) const;
    bool Gets(float gap, float rise) const;
};

// A level rectangle of a walkable top face in world space.
struct Top {
    size_t piece = 0;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    float y = 0;
    bool Covers(float x, float z) const {
        return x >= minX - kTouching && x <= maxX + kTouching && z >= minZ - kTouching &&
               z <= maxZ + kTouching;
    }
    void Move(const glm::vec3& by) { minX += by.x, maxX += by.x, minZ += by.z, maxZ += by.z, y += by.y; }
};

// The highest point of `points` over their x/z bounds.
Top Bounds(size_t piece, std::initializer_list<glm::vec3> points);
// Edge-to-edge distance over x/z; 0 when the rectangles overlap or touch.
float Gap(const Top& a, const Top& b);
// The tops of one collider as it stands: level rectangles, several for a sloped box, the bounds
// for the rest (nothing for a shape the physics world cannot use).
void AddTops(const engine::Collider& c, size_t piece, std::vector<Top>& out);
// The world bounds of a collider's shape as a top at its highest point, with its lowest height in
// `bottom` (ladders, water volumes); none for an unusable shape.
std::optional<Top> Extent(const engine::Collider& c, size_t piece, float& bottom);
// A length for a log line: at most two decimals, no trailing zeros.
std::string Num(float v);

}  // namespace course
