/*
 * Checks the bots' parkour content and logs a warning for each problem it finds. The bot template
 * and the name lists are checked once, then each world scene gets its own SceneCheck. That pass
 * walks every area's waypoint graph from the entry, tests the points it meets against the
 * navigation mesh and the links against the player's jump, and last derives the areas again to
 * compare them with the stored files. It works on whatever the current runtime holds, so the scene
 * being checked must be the active one.
 */
#include "game/bots/AreaChecks.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshLink.h"
#include "game/bots/AreaBuilder.h"
#include "game/bots/AreaFiles.h"
#include "game/bots/AreaPointGroup.h"
#include "game/bots/BotSuicidePoint.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/RunnerBot.h"
#include "game/player/ClimbLink.h"
#include "game/world/AuthoringLog.h"
#include "game/world/CourseGeometry.h"
#include "game/world/WorldScenes.h"

namespace OruBot {

namespace {

using engine::Str;

// Waypoints are where bots walk to, so they must lie almost on the mesh; suicide points may hang
// over a void or stand at a wall, hence the wider limit below.
constexpr float kPointToMesh = 0.5f;    // [m]
constexpr float kSuicideToMesh = 2.0f;  // [m]
constexpr const char* kBotTemplate = "Prefabs/Bots/ParkourBot";

// Reads in binary so that the later comparison is byte for byte. A file that cannot be opened
// gives an empty string, which then counts as differing from the derived text.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Problem(const std::string& text) {
    engine::Log::Warning("parkour areas: " + text);
}

// Checks one scene and is used for a single Run, since checkedSuicides_ is never cleared.
class SceneCheck {
public:
    SceneCheck(std::string scene, std::optional<CourseJump> jump) : scene_(std::move(scene)), jump_(jump) {}

    void Run() {
        engine::Runtime& runtime = engine::Runtime::Current();
        std::vector<ParkourArea*> areas = runtime.FindObjectsOfType<ParkourArea>(true);
        // A scene without areas has opted out: neither its stray links nor its derived files are
        // looked at.
        if (areas.empty()) return;
        // Filled from every area before any link is judged, because a link may belong to an area
        // later in the list.
        std::set<const engine::NavMeshLink*> owned;
        for (ParkourArea* area : areas) {
            for (const auto& link : area->links) {
                if (link) owned.insert(link.Get());
            }
            CheckArea(*area);
        }
        for (engine::NavMeshLink* link : runtime.FindObjectsOfType<engine::NavMeshLink>(true)) {
            if (!owned.count(link))
                Say(Str("the link \"", ObjectPath(link->GetGameObject()), "\" belongs to no area"));
        }
        CheckUpToDate();
    }

private:
    void Say(const std::string& text) { Problem(Str(scene_, ": ", text)); }

    void CheckArea(ParkourArea& area) {
        const std::string name = ObjectPath(area.GetGameObject());
        AreaPointGroup* first = area.FirstPointGroup.Get();
        if (!first) {
            Say(Str("\"", name, "\" has no FirstPointGroup"));
            return;
        }
        // Walk the graph from the entry: no cycle, every group leads to an exit.
        std::vector<AreaPointGroup*> groups;
        // Depth-first search: onPath holds the groups between the entry and the current one, done
        // those fully explored. With A to B and C, both leading to D, the second visit to D ends
        // at done and is no cycle; with A to B to A, A is still on the path and is one.
        std::set<AreaPointGroup*> done, onPath;
        bool cycle = false;
        std::function<void(AreaPointGroup*)> visit = [&](AreaPointGroup* g) {
            if (onPath.count(g)) {
                cycle = true;
                return;
            }
            // Without this a group shared by several branches would be listed, and its problems
            // reported, once per branch.
            if (done.count(g)) return;
            onPath.insert(g);
            groups.push_back(g);
            for (const auto& next : g->NextGroups) {
                if (next) {
                    visit(next.Get());
                } else {
                    Say(Str("a successor of \"", ObjectPath(g->GetGameObject()), "\" is missing"));
                }
            }
            onPath.erase(g);
            done.insert(g);
        };
        visit(first);
        if (cycle) Say(Str("the waypoint groups of \"", name, "\" run in a circle"));
        // The first point present in visiting order, normally one of the entry group's, since the
        // search lists that group first. All reachability in the area is measured from it.
        engine::Transform* entry = nullptr;
        for (AreaPointGroup* g : groups) {
            const std::string group = ObjectPath(g->GetGameObject());
            if (g->Points.empty()) Say(Str("\"", group, "\" has no Points"));
            for (const auto& p : g->Points) {
                if (!p) {
                    Say(Str("\"", group, "\" names a point that is missing"));
                    continue;
                }
                if (!entry) entry = p.Get();
                CheckPoint(*p, *entry, group);
            }
            for (const auto& s : g->SuicidePoints) {
                if (!s) {
                    Say(Str("\"", group, "\" names a suicide point that is missing"));
                    continue;
                }
                // The entry test comes first so that a suicide point met before any entry is known
                // is not marked as checked; a later group can still check it.
                if (entry && checkedSuicides_.insert(s.Get()).second) CheckSuicide(*s, *entry);
            }
        }
        for (const auto& link : area.links) {
            if (!link) {
                Say(Str("\"", name, "\" names a link that is missing"));
            } else if (jump_) {
                CheckJump(*link);
            }
        }
    }

    void CheckPoint(engine::Transform& point, engine::Transform& entry, const std::string& group) {
        engine::NavMeshHit hit;
        const std::string where = Str("a point of \"", group, "\" at ", Where(point.Position()));
        if (!engine::NavMesh::SamplePosition(point.Position(), hit, kPointToMesh, engine::kAllNavAreas)) {
            Say(where + Str(" is more than ", kPointToMesh, " m from the navigation mesh"));
            return;
        }
        // The path runs to the spot on the mesh nearest the point, not to the point itself, which
        // may float up to kPointToMesh away. The entry is not tested against itself.
        if (&point != &entry && !Reachable(entry.Position(), hit.position))
            Say(where + " cannot be reached from the area's entry");
    }

    void CheckSuicide(BotSuicidePoint& s, engine::Transform& entry) {
        engine::NavMeshHit hit;
        const glm::vec3 at = s.GetTransform().Position();
        const std::string where =
            Str("the suicide point \"", ObjectPath(s.GetGameObject()), "\" at ", Where(at));
        // Being near some mesh is not enough: the second branch rejects mesh that is cut off from
        // the entry, such as an isolated ledge.
        if (!engine::NavMesh::SamplePosition(at, hit, kSuicideToMesh, engine::kAllNavAreas)) {
            Say(where + Str(" is more than ", kSuicideToMesh, " m from the navigation mesh"));
        } else if (!Reachable(entry.Position(), hit.position)) {
            Say(where + " is not near ground the bots can reach");
        }
    }

    // A link joins a gap the player's single jump covers (a climb link climbs what the player
    // climbs) (its ends sit kLinkInset inside both edges).
    void CheckJump(const engine::NavMeshLink& link) {
        if (link.GetGameObject().GetComponent<ClimbLink>()) return;  // climbed, up a ladder or a ledge wall
        const glm::vec3 a = link.WorldStart(), b = link.WorldEnd();
        const float length = glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
        // Takes the inset off both ends to get the edge-to-edge gap: ends 4 m apart leave 4 - 2 *
        // 0.45 = 3.1 m. Ends closer than 0.9 m count as no gap. The length is horizontal only, as
        // the height goes into the rise.
        const float gap = std::max(0.0f, length - 2 * kLinkInset), rise = b.y - a.y;
        std::optional<float> reach = jump_->Reach(rise);
        // An empty reach means the rise itself is out of range, whatever the gap. The full reach
        // is allowed here, without kJumpMargin.
        if (reach && gap <= *reach) return;
        Say(Str("the link \"", ObjectPath(link.GetGameObject()), "\" jumps ", gap, " m with a rise of ", rise,
                ": beyond the player's jump"));
    }

    bool Reachable(const glm::vec3& from, const glm::vec3& to) {
        engine::NavMeshPath path;
        // A path may be returned that stops short of the goal, so the status must be Complete as
        // well.
        return engine::NavMesh::CalculatePath(from, to, engine::kAllNavAreas, path) &&
               path.status == engine::NavMeshPathStatus::Complete;
    }

    // Repeats the derivation from the course and compares the text exactly, so a hand edit to an
    // area file is reported just like a re-laid room.
    void CheckUpToDate() {
        std::vector<std::string> problems;
        const AreaFiles files = DeriveAreaFiles(scene_, problems);
        for (const std::string& p : problems) Say(p);
        for (const auto& [path, text] : files.files) {
            if (ReadFile(engine::Runtime::Current().GetResources().ResolveFile(path)) != text) {
                Say(Str(path, " is not what the course gives now: run parkour-bot-areas ", scene_,
                        " (tools/bot-areas) and keep the scene's lines it prints"));
                // One stale file is enough, since running the tool again rewrites the whole set.
                return;
            }
        }
    }

    static std::string Where(const glm::vec3& p) { return Str("(", p.x, ", ", p.y, ", ", p.z, ")"); }

    std::string scene_;
    // Empty when the jump figures could not be loaded.
    std::optional<CourseJump> jump_;
    std::set<const BotSuicidePoint*> checkedSuicides_;  // listed by several groups, checked once
};

void CheckBotAssets() {
    auto bot = engine::Resources::Load<engine::Template>(kBotTemplate);
    RunnerBot runner;
    // ReadRootComponent fills the local runner from the template, so no bot has to be spawned to
    // look at its configs.
    if (!bot || !bot->ReadRootComponent(runner)) {
        Problem(Str(kBotTemplate, " has no RunnerBot on its root"));
    } else if (runner.HigherConfigs.empty() || runner.LowerConfigs.empty()) {
        Problem(Str(kBotTemplate, ": HigherConfigs and LowerConfigs must not be empty"));
    }
    for (const std::string& path : engine::Runtime::Current().GetResources().ListAssets()) {
        // Project settings and service configuration are plain data files, not assets.
        if (path.rfind("ProjectSettings/", 0) == 0 || path.rfind("Configs/", 0) == 0) continue;
        // The cast gives null for every other kind of asset, which drops out of the test below.
        auto names =
            std::dynamic_pointer_cast<NameDatas>(engine::Runtime::Current().GetResources().Get(path));
        if (names && (names->Names.empty() || std::any_of(names->Names.begin(), names->Names.end(),
                                                          [](const std::string& n) { return n.empty(); })))
            Problem(Str(path, ": Names must hold names, none empty"));
    }
}

}  // namespace

void RunParkourAreaChecks() {
    if (!engine::Runtime::Exists()) return;
    CheckBotAssets();
    std::string problem;
    // The problem text is not logged here: DeriveAreaFiles loads the same figures and passes the
    // failure on, so it appears under each scene that has areas.
    std::optional<CourseJump> jump = LoadCourseJump(problem);
    ForEachWorldScene([&](const std::string& scene) { SceneCheck(scene, jump).Run(); });
}

}  // namespace OruBot
