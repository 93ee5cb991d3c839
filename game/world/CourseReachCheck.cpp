#include "game/world/CourseReachCheck.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/EndGateQv.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/player/UnderWaterTriggerQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/BirdMoveQv.h"
#include "game/world/CourseGeometry.h"
#include "game/world/LiftQv.h"
#include "game/world/MoveObjectQv.h"
#include "game/world/ShipQv.h"
#include "game/world/TransformTogglerQv.h"
#include "game/world/WorldScenes.h"
#include "game/world/interact/SpringQv.h"

namespace {

using engine::Str;
using Jump = CourseJump;
using Top = CourseTop;

float Gap(const Top& a, const Top& b) {
    return TopGap(a, b);
}

// A length for a log line: at most two decimals, no trailing zeros.
std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The world bounds of a collider's shape as a top at its highest point, with its lowest height in
// `bottom` (ladders, water volumes); none for a shape the physics world cannot use.
std::optional<Top> Extent(const engine::Collider& c, float& bottom) {
    engine::ShapeDesc shape;
    std::string problem;
    if (!c.Describe(shape, problem)) return std::nullopt;
    const engine::Transform& t = c.GetTransform();
    glm::vec3 half = shape.kind == engine::ShapeDesc::Kind::Box ? shape.halfExtents : glm::vec3(shape.radius);
    if (shape.kind == engine::ShapeDesc::Kind::Capsule)
        half[shape.axis] = std::max(shape.radius, shape.height / 2);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local = c.Center() + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                 corner & 4 ? half.z : -half.z);
        glm::vec3 p = t.TransformPoint(local);
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    bottom = lo.y;
    return Top{0, lo.x, hi.x, lo.z, hi.z, hi.y};
}

constexpr const char* kMoveConfigs = "Configs/PlayerMoveConfigs";
constexpr const char* kPlayerTemplate = "Prefabs/Player/Player";
constexpr const char* kGroundLayer = "Ground";
constexpr const char* kFinishTag = "Finish";
constexpr const char* kWaterLevelTag = "WaterLevel";
// [m] a top may be this far above a point and still be the floor under it: a start point or a gate
// set a little into its floor still finds it.
constexpr float kFloorSlack = 0.5f;
constexpr int kMaxReported = 6;  // unreached pieces named per scene
// [m] how close to a ladder, or to water, a top must be for the player to get on or off there.
constexpr float kBeside = 0.4f;

// How the player gets about besides the jump: climbing ledges, ladders, the way out of water.
struct Moves {
    Jump jump;
    int climbLayers = 0;      // tops a wall climb grabs
    float climbHeight = 0;    // highest grab above the feet, standing [m]
    float climbAhead = 0;     // how far past the capsule's edge the hands reach [m]
    int ladderLayers = 0;     // what the ladder ray climbs
    float waterLine = 1.35f;  // the water-line marker above the feet [m]
};

// The stops of a thing that carries the player, in world space (empty for anything else).
std::vector<glm::vec3> StopsOf(const engine::Component& c) {
    std::vector<glm::vec3> stops;
    auto add = [&stops](const engine::Ref<engine::Transform>& t) {
        if (t) stops.push_back(t->Position());
    };
    if (auto* m = dynamic_cast<const MoveObjectQv*>(&c)) {
        if (m->CanMove())
            for (const auto& p : m->points) add(p);
    } else if (auto* l = dynamic_cast<const LiftQv*>(&c)) {
        add(l->startPos), add(l->destination);
    } else if (auto* s = dynamic_cast<const ShipQv*>(&c)) {
        if (s->CanSail())
            for (const auto& p : s->movePoints) add(p);
    } else if (auto* b = dynamic_cast<const BirdMoveQv*>(&c)) {
        if (!b->points.empty()) add(b->points.front()), add(b->points.back());
    }
    return stops;
}

bool IsCarrier(const engine::Component& c) {
    return dynamic_cast<const MoveObjectQv*>(&c) || dynamic_cast<const LiftQv*>(&c) ||
           dynamic_cast<const ShipQv*>(&c) || dynamic_cast<const BirdMoveQv*>(&c);
}

// The carrier above a collider (or on its object), or null.
const engine::Component* CarrierOf(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (IsCarrier(*c)) return c.get();
        }
    }
    return nullptr;
}

class CourseCheck {
public:
    CourseCheck(std::string scene, const Moves& moves) : scene_(std::move(scene)), moves_(moves) {}

    void Problem(const std::string& text) {
        engine::Log::Warning(Str("course reach: ", scene_, ": ", text));
        ++problems_;
    }
    int Problems() const { return problems_; }

    // Every walkable piece of the active scene (on `walkable` layers): as it stands, at every stop
    // of what carries it, and in the open pose of a toggled part.
    void Gather(int walkable) {
        walkable_ = walkable;
        for (engine::GameObject* root : engine::Runtime::Current().ActiveScene().roots) {
            for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
                if (!Walkable(*c) || CarrierOf(c->GetGameObject())) continue;
                AddPiece(*c);
            }
            for (auto* carrier : root->GetComponentsInChildren<engine::Behaviour>()) {
                if (IsCarrier(*carrier)) AddCarrier(*carrier);
            }
            for (TransformTogglerQv* toggler : root->GetComponentsInChildren<TransformTogglerQv>())
                AddOpenPose(*toggler);
        }
        links_.resize(tops_.size());
        for (engine::GameObject* root : engine::Runtime::Current().ActiveScene().roots) {
            for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
                if (!c->Enabled()) continue;
                if (!c->IsTrigger() &&
                    engine::LayerMask::Contains(moves_.ladderLayers, c->GetGameObject().Layer()) &&
                    !engine::LayerMask::Contains(walkable_, c->GetGameObject().Layer()))
                    LinkLadder(*c);
                if (const auto* water = c->GetGameObject().GetComponent<UnderWaterTriggerQv>();
                    water && c->IsTrigger())
                    LinkWater(*c, *water);
                if (const auto* spring = c->GetGameObject().GetComponent<SpringQv>(); spring && Walkable(*c))
                    LinkSpring(*c, *spring);
            }
        }
        LinkClimbs();
    }

    // The highest top under a point (at most kFloorSlack above it), or none.
    std::optional<size_t> FloorUnder(const glm::vec3& p) const {
        std::optional<size_t> floor;
        for (size_t i = 0; i < tops_.size(); ++i) {
            const Top& t = tops_[i];
            if (!t.Covers(p.x, p.z) || t.y > p.y + kFloorSlack) continue;
            if (!floor || t.y > tops_[*floor].y) floor = i;
        }
        return floor;
    }

    void FloodFrom(size_t start) {
        reached_.assign(tops_.size(), false);
        reached_[start] = true;
        std::deque<size_t> open{start};
        auto reach = [&](size_t i) {
            if (reached_[i]) return;
            reached_[i] = true;
            open.push_back(i);
        };
        while (!open.empty()) {
            size_t from = open.front();
            open.pop_front();
            for (size_t i = 0; i < tops_.size(); ++i) {
                if (moves_.jump.Gets(Gap(tops_[from], tops_[i]), tops_[i].y - tops_[from].y)) reach(i);
            }
            for (size_t i : links_[from]) reach(i);
        }
        pieceReached_.assign(pieces_.size(), false);
        for (size_t i = 0; i < tops_.size(); ++i) {
            if (reached_[i]) pieceReached_[tops_[i].piece] = true;
        }
    }

    // One break strands everything after it; the first few lines say where, a count says the rest.
    void ReportUnreached() {
        int unreached = 0;
        for (size_t p = 0; p < pieces_.size(); ++p) {
            if (pieceReached_[p]) continue;
            if (++unreached <= kMaxReported) ReportPiece(p);
        }
        if (unreached > kMaxReported)
            Problem(Str("and ", unreached - kMaxReported, " more pieces beyond reach"));
    }

    bool PieceReached(size_t top) const { return pieceReached_[tops_[top].piece]; }
    const std::string& PieceOf(size_t top) const { return pieces_[tops_[top].piece]; }

private:
    bool Walkable(const engine::Collider& c) const {
        const engine::GameObject& go = c.GetGameObject();
        return c.Enabled() && !c.IsTrigger() && engine::LayerMask::Contains(walkable_, go.Layer()) &&
               !dynamic_cast<const engine::CharacterController*>(&c) && !IsDeadlyFloor(go);
    }

    // The tops of a collider as a new piece; returns the range of tops added.
    std::pair<size_t, size_t> AddPiece(const engine::Collider& c) {
        size_t before = tops_.size();
        AddWalkableTops(c, pieces_.size(), tops_);
        if (tops_.size() > before) NamePiece(c);
        return {before, tops_.size()};
    }

    void NamePiece(const engine::Collider& c) {
        pieces_.push_back(ObjectPath(c.GetGameObject()));
        climbable_.push_back(engine::LayerMask::Contains(moves_.climbLayers, c.GetGameObject().Layer()));
    }

    // A carrier's decks at each of its stops, all joined: whoever is on at one stop is on at all.
    void AddCarrier(const engine::Component& carrier) {
        std::vector<glm::vec3> stops = StopsOf(carrier);
        glm::vec3 at = carrier.GetTransform().Position();
        std::vector<size_t> ride;
        for (engine::Collider* c : carrier.GetGameObject().GetComponentsInChildren<engine::Collider>()) {
            if (!Walkable(*c)) continue;
            auto [begin, end] = AddPiece(*c);
            if (begin == end) continue;
            std::vector<Top> deck(tops_.begin() + begin, tops_.end());
            tops_.resize(begin);  // the deck where it was authored counts only at the stops
            for (const glm::vec3& stop : stops) {
                for (Top t : deck) {
                    glm::vec3 by = stop - at;
                    t.minX += by.x, t.maxX += by.x, t.minZ += by.z, t.maxZ += by.z, t.y += by.y;
                    ride.push_back(tops_.size());
                    tops_.push_back(t);
                }
            }
        }
        rides_.push_back(std::move(ride));
    }

    // The part a toggler moves, as it lies open too (a drawbridge down, a bridge slid out).
    void AddOpenPose(TransformTogglerQv& toggler) {
        engine::Transform* part = toggler.main.Get();
        if (!part) return;
        TransformConfigs authored;
        authored.CopyValue(*part);
        toggler.openConfig.ApplyTo(*part);
        for (engine::Collider* c : part->GetGameObject().GetComponentsInChildren<engine::Collider>()) {
            if (!Walkable(*c)) continue;
            auto found = std::find(pieces_.begin(), pieces_.end(), ObjectPath(c->GetGameObject()));
            size_t piece = found == pieces_.end() ? pieces_.size() : size_t(found - pieces_.begin());
            if (found == pieces_.end()) NamePiece(*c);
            AddWalkableTops(*c, piece, tops_);
        }
        authored.ApplyTo(*part);
    }

    void Link(size_t from, size_t to) {
        if (from != to) links_[from].push_back(to);
    }

    // The carriers' rides, then the ledges within a climb's grab: a top on a climbable layer
    // rising no more than a jump's apex plus the grab height, within the hands' reach across.
    void LinkClimbs() {
        for (const auto& ride : rides_) {
            for (size_t a : ride)
                for (size_t b : ride) Link(a, b);
        }
        if (moves_.climbLayers == 0) return;
        float highest = moves_.jump.Apex() + moves_.climbHeight;
        float across = moves_.jump.radius + moves_.climbAhead;
        for (size_t c = 0; c < tops_.size(); ++c) {
            if (!climbable_[tops_[c].piece]) continue;
            for (size_t from = 0; from < tops_.size(); ++from) {
                float rise = tops_[c].y - tops_[from].y;
                if (rise > 0 && rise <= highest && Gap(tops_[from], tops_[c]) <= across) Link(from, c);
            }
        }
    }

    // A ladder: from ground at its foot (within a jump of its bottom) to ground at its top.
    void LinkLadder(const engine::Collider& c) {
        float bottom = 0;
        std::optional<Top> ladder = Extent(c, bottom);
        if (!ladder) return;
        float beside = moves_.jump.radius + kBeside;
        for (size_t foot = 0; foot < tops_.size(); ++foot) {
            const Top& f = tops_[foot];
            if (Gap(f, *ladder) > beside || f.y > bottom + moves_.jump.Apex() || f.y < bottom - kFloorSlack)
                continue;
            for (size_t top = 0; top < tops_.size(); ++top) {
                const Top& t = tops_[top];
                if (Gap(t, *ladder) <= beside && std::abs(t.y - ladder->y) <= moves_.jump.stepHeight)
                    Link(foot, top);
            }
        }
    }

    // Water: in from any ground a jump gets onto its surface, out onto ground beside it that the
    // exit jump clears, and down to its floor.
    void LinkWater(const engine::Collider& c, const UnderWaterTriggerQv& water) {
        float bottom = 0;
        std::optional<Top> pool = Extent(c, bottom);
        if (!pool) return;
        float exitApex = water.exitJumpForce * water.exitJumpForce / (2 * moves_.jump.gravity);
        float highestOut = pool->y - moves_.waterLine + exitApex;
        float beside = moves_.jump.radius + kBeside;
        std::vector<size_t> in, out;
        for (size_t i = 0; i < tops_.size(); ++i) {
            const Top& t = tops_[i];
            float gap = Gap(t, *pool);
            bool inside = gap <= 0 && t.y <= pool->y && t.y >= bottom - kFloorSlack;
            if (inside || moves_.jump.Gets(gap, pool->y - t.y)) in.push_back(i);
            if (inside || (gap <= beside && t.y <= highestOut)) out.push_back(i);
        }
        for (size_t a : in)
            for (size_t b : out) Link(a, b);
    }

    // A spring pad: from its top, anywhere a jump launched at the spring's force gets to.
    void LinkSpring(const engine::Collider& c, const SpringQv& spring) {
        float bottom = 0;
        std::optional<Top> pad = Extent(c, bottom);
        if (!pad) return;
        Jump launch = moves_.jump;
        launch.speed = spring.force;
        for (size_t from = 0; from < tops_.size(); ++from) {
            if (Gap(tops_[from], *pad) > 0 || std::abs(tops_[from].y - pad->y) > kFloorSlack) continue;
            for (size_t to = 0; to < tops_.size(); ++to) {
                if (launch.Gets(Gap(tops_[from], tops_[to]), tops_[to].y - tops_[from].y)) Link(from, to);
            }
        }
    }

    // Names the reachable top the piece misses by the least: the shortfall of the jump, or for a
    // rise above the apex the excess height plus the gap.
    void ReportPiece(size_t piece) {
        const Jump& jump = moves_.jump;
        float bestMiss = std::numeric_limits<float>::max();
        size_t from = 0, to = 0;
        for (size_t u = 0; u < tops_.size(); ++u) {
            if (tops_[u].piece != piece) continue;
            for (size_t r = 0; r < tops_.size(); ++r) {
                if (!reached_[r]) continue;
                float gap = Gap(tops_[r], tops_[u]), rise = tops_[u].y - tops_[r].y;
                std::optional<float> reach = jump.Reach(rise);
                float miss = reach ? gap - *reach : gap + rise - jump.Apex();
                if (miss < bestMiss) bestMiss = miss, from = r, to = u;
            }
        }
        std::string text = Str('"', pieces_[piece], '"');
        if (bestMiss == std::numeric_limits<float>::max()) {
            Problem(text + " cannot be reached");
            return;
        }
        float gap = Gap(tops_[from], tops_[to]), rise = tops_[to].y - tops_[from].y;
        std::optional<float> reach = jump.Reach(rise);
        text += Str(" is ", Num(gap), " m from the nearest reachable ground (\"", PieceOf(from), "\", rise ",
                    Num(rise), "); ");
        if (reach) {
            text += Str("the reach there is ", Num(*reach), " m (capsule radius included)");
        } else {
            text += Str("a jump rises at most ", Num(jump.Apex()), " m");
        }
        Problem(text);
    }

    std::string scene_;
    Moves moves_;
    int walkable_ = 0;
    int problems_ = 0;
    std::vector<std::string> pieces_;  // object paths, one per walkable collider
    std::vector<Top> tops_;
    std::vector<std::vector<size_t>> links_;  // per top: tops a ride, climb, ladder or swim gets to
    std::vector<std::vector<size_t>> rides_;  // per carrier: its decks' tops at every stop
    std::vector<bool> climbable_;             // per piece
    std::vector<bool> reached_;               // per top
    std::vector<bool> pieceReached_;          // per piece
};

// The water-line marker's height on the player template (the default when it has none).
float WaterLineOf(const std::shared_ptr<engine::Template>& player, float fallback) {
    engine::GameObject* body = engine::Resources::Instantiate(player);
    if (!body) return fallback;
    float line = fallback;
    for (engine::Transform* child : body->GetTransform().Children()) {
        if (child->GetGameObject().CompareTag(kWaterLevelTag)) line = child->LocalPosition().y;
    }
    engine::GameObject::DestroyImmediate(body);
    return line;
}

// The player's moves from the move tuning and the player template; none (with the reason in
// `problem`) when either is missing or unusable.
std::optional<Moves> LoadMoves(std::string& problem) {
    std::optional<Jump> jump = LoadCourseJump(problem);
    if (!jump) return std::nullopt;
    Moves moves;
    moves.jump = *jump;
    if (auto configs = engine::Resources::Load<PlayerMoveConfigsQv>(kMoveConfigs)) {
        moves.climbLayers = configs->ClimbConfig.Layer;
        moves.climbHeight = configs->ClimbConfig.RaycastHeight;
        moves.climbAhead = configs->ClimbConfig.RaycastZ;
        moves.ladderLayers = configs->LadderCast.Layer;
    }
    if (auto player = engine::Resources::Load<engine::Template>(kPlayerTemplate))
        moves.waterLine = WaterLineOf(player, moves.waterLine);
    return moves;
}

void CheckBuiltCourse(CourseCheck& check, int climbLayers) {
    engine::Runtime& runtime = engine::Runtime::Current();
    int ground = engine::LayerMask::NameToLayer(kGroundLayer);
    if (ground < 0) {
        check.Problem(Str("the project has no '", kGroundLayer, "' layer"));
        return;
    }
    CheckPointManagerQv* chain = nullptr;
    for (engine::GameObject* root : runtime.ActiveScene().roots) {
        if ((chain = root->GetComponentInChildren<CheckPointManagerQv>())) break;
    }
    CheckPointQv* first = chain && !chain->rooms.empty() ? chain->rooms[0].Get() : nullptr;
    if (!first) {
        check.Problem("no CheckPointManagerQv with a first checkpoint, so the course has no start");
        return;
    }
    check.Gather((1 << ground) | climbLayers);
    engine::Transform& startPoint = first->StartPoint ? *first->StartPoint : first->GetTransform();
    std::optional<size_t> start = check.FloorUnder(startPoint.Position());
    if (!start) {
        check.Problem(
            Str("the course start \"", ObjectPath(startPoint.GetGameObject()), "\" has no ground under it"));
        return;
    }
    check.FloodFrom(*start);
    check.ReportUnreached();

    std::set<engine::GameObject*> gates;
    for (EndGateQv* gate : runtime.FindObjectsOfType<EndGateQv>()) gates.insert(&gate->GetGameObject());
    for (engine::GameObject* go : runtime.FindAllWithTag(kFinishTag)) gates.insert(go);
    for (engine::GameObject* gate : gates) {
        if (gate->SceneHandle() != runtime.ActiveScene().handle) continue;
        std::string name = Str("the end gate \"", ObjectPath(*gate), "\"");
        std::optional<size_t> floor = check.FloorUnder(gate->GetTransform().Position());
        if (!floor) {
            check.Problem(name + " has no ground under it");
        } else if (!check.PieceReached(*floor)) {
            check.Problem(
                Str(name, " stands on \"", check.PieceOf(*floor), "\", which the course does not reach"));
        }
    }
}

}  // namespace

int CheckCourseReach(const std::string& sceneName) {
    std::string problem;
    std::optional<Moves> moves = LoadMoves(problem);
    CourseCheck check(sceneName, moves.value_or(Moves{}));
    if (!moves) {
        check.Problem(problem);
        return check.Problems();
    }
    if (!WithBuiltScene(sceneName, [&] { CheckBuiltCourse(check, moves->climbLayers); }))
        check.Problem(Str("the scene Scenes/", sceneName, " cannot be built"));
    return check.Problems();
}

void RunCourseReachChecks() {
    if (!engine::Runtime::Exists()) return;
    for (const std::string& scene : WorldSceneNames()) CheckCourseReach(scene);
}
