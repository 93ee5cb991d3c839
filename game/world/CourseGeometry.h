#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// What a world's course is made of, as the content tools see it: the player's single jump (from
// the shipped move tuning and the player template's controller) and the level top faces of the
// walkable pieces. The course-reach check and the bots' area builder measure with the same rules.

// The player's single jump, as the course has to be built for it.
struct CourseJump {
    static constexpr float kTouching = 0.01f;  // [m] tops this close apart can be walked across

    float speed = 0;       // vertical speed at take-off [m/s]
    float gravity = 0;     // [m/s², > 0]
    float runSpeed = 0;    // horizontal speed in the air [m/s]
    float stepHeight = 0;  // what the controller climbs without a jump [m]
    float radius = 0;      // the capsule lands with its edge on a top: slack on every jump [m]

    float Apex() const { return speed * speed / (2 * gravity); }
    // Horizontal ground covered by a jump that lands `rise` higher (negative: lower), capsule
    // radius included; none when the rise is above the apex.
    std::optional<float> Reach(float rise) const;
    // Walked (touching, within the step) or jumped.
    bool Gets(float gap, float rise) const;
};

// A level rectangle of a walkable top face in world space.
struct CourseTop {
    size_t piece = 0;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    float y = 0;
    bool Covers(float x, float z) const {
        constexpr float t = CourseJump::kTouching;
        return x >= minX - t && x <= maxX + t && z >= minZ - t && z <= maxZ + t;
    }
};

// Edge-to-edge distance over x/z; 0 when the rectangles overlap or touch.
float TopGap(const CourseTop& a, const CourseTop& b);

// A floor that kills (a trap ground, a deadly stream): never walkable ground.
bool IsDeadlyFloor(const engine::GameObject& go);

// The tops of one collider: level rectangles, several for a sloped box (strips rising at most
// 0.1 m), the bounds for the rest. Unusable shapes add nothing.
void AddWalkableTops(const engine::Collider& c, size_t piece, std::vector<CourseTop>& out);

// The jump from Configs/PlayerMoveConfigs and the controller of Prefabs/Player/Player; none (with
// the reason in `problem`) when either is missing or unusable.
std::optional<CourseJump> LoadCourseJump(std::string& problem);
