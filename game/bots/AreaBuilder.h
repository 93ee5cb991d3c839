#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/bots/AreaTypes.h"

struct CourseJump;

namespace OruBot {

// Derives a world's parkour areas from its course, so that a re-laid room costs a re-run of the
// builder (tools/bot-areas) rather than a re-authoring. Reads the active scene: the room chain
// (CheckPointManagerQv), each room being its checkpoint's parent object, and the walkable pieces
// under each room, measured with the course-reach check's rules (CourseGeometry).
//
// Per room: the walkable pieces are cut into regions (pieces joined by walking); regions are
// joined by the player's single jump (within kJumpMargin of its reach) or by a climb (a ladder,
// a ledge wall within the player's grab); the waypoint groups are
// the regions on the shortest ways (in jumps) from the room's start to the next room's start,
// each group's points just past where the bot lands on it; a link for every jump taken and for
// the step into the next room (areas meet only through links); fall points over the void beside
// the way and crash points at the foot of step-ups; a boost volume over the middle third of the
// longest straight on the way (12 m or more), where bots catch up. The end gate's floor, when it stands apart
// from the last room's way, is a finish area of its own, so bots run the whole last room.
struct BuiltSuicide {
    glm::vec3 position{0};
    SuicideType type = SuicideType::Fall;
    float crashDistance = 0.5f;
};
// A climb link carries a ClimbLink: the climb point is the top of the climb, on the edge above
// the face, turned to face the wall.
enum class BuiltClimb { None, Ledge, Ladder };
struct BuiltLink {
    glm::vec3 start{0}, end{0};
    float bonusForce = 0;  // [m] the arc peaks as the player's jump does
    BuiltClimb climb = BuiltClimb::None;
    glm::vec3 climbPoint{0};
    float climbYaw = 0;  // [deg]
};
struct BuiltGroup {
    std::vector<glm::vec3> points;
    std::vector<int> next;      // indices into the area's groups
    std::vector<int> suicides;  // indices into the area's suicide points
};
// A BotBoostSpeed volume: bots running through it speed up for a while.
struct BuiltBoost {
    glm::vec3 center{0}, size{0};
};
struct BuiltArea {
    std::string name;  // "Area 03 - Stairs and pillars"
    // No way through that a bot can take (a ride, a switch or a spring only the player works):
    // bots arriving here are moved on to the next area. The area keeps its entry (and the mesh
    // under it), where the previous area's last link lands.
    bool skip = false;
    std::string skipReason;
    int bakeLayers = 0;  // layers baked beyond AreaLayerMask (climbable tops)
    glm::vec3 boundsMin{0}, boundsMax{0};
    std::vector<BuiltBoost> boosts;
    std::vector<BuiltGroup> groups;  // [0]: the entry
    std::vector<BuiltSuicide> suicides;
    std::vector<BuiltLink> links;
};

// Link ends sit this far inside the edges they jump from and land on [m]: on the mesh, which
// keeps the agent radius off every edge.
inline constexpr float kLinkInset = 0.45f;
// Share of the player's reach a link may use.
inline constexpr float kJumpMargin = 0.9f;
// The bots' arc height over a link's midpoint before its bonus (the bot template's jumpForce).
inline constexpr float kBotJumpForce = 1.6f;
// A climb link starts this far from the face it climbs [m]: the bot's body against the wall.
inline constexpr float kClimbInset = 0.3f;

// The areas of the active scene in running order; what cannot be derived (a room with no ground
// under its start, bounds that take in another room's piece) goes to `problems`, one line each.
// A room with no way through for a bot is a skipped area, not a problem.
std::vector<BuiltArea> BuildAreas(const CourseJump& jump, std::vector<std::string>& problems);

// The asset text of one area as a template ("Template" with a ParkourArea root), surfaces baking
// the colliders of `layerMask`.
std::string AreaTemplateJson(const BuiltArea& area, int layerMask);

// Layers the areas' surfaces bake: what bots stand on and what blocks them.
int AreaLayerMask();

}  // namespace OruBot
