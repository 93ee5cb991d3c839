#include "game/bots/AreaBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/EndGateQv.h"
#include "game/bots/ParkourArea.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/player/UnderWaterTriggerQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/CourseGeometry.h"

namespace OruBot {

namespace {

using engine::Str;

constexpr float kPointInset = 0.5f;   // [m] points stay this far inside their top's edges
constexpr float kPointAhead = 1.0f;   // [m] past the landing (or the start point)
constexpr float kPointSpread = 0.7f;  // [m] sideways between alternative points
constexpr float kFallOut = 0.35f;     // [m] fall points lie this far beyond an edge
constexpr float kFallSpacing = 5.0f;  // [m] along long edges
constexpr int kMaxFallsPerRegion = 6;
constexpr float kVoidBelow = 8.0f;        // [m] no top this far under a fall point
constexpr float kCrashRise = 0.5f;        // [m] a step-up this high gets a crash point at its foot
constexpr float kHopHeight = 0.35f;       // [m] the hop into the next room over touching ground
constexpr float kFloorSlack = 0.5f;       // [m] a start point may sit this far into its floor
constexpr float kBoostMinLength = 12.0f;  // [m] a straight this long gets a boost volume
constexpr float kBoostHeight = 1.8f;
constexpr float kMinTopSize = 0.9f;   // [m] narrower tops hold no navigation mesh
constexpr float kAgentHeight = 1.8f;  // [m] the bots' headroom
constexpr float kHeadroom = 2.2f;     // [m] above the highest top in a surface's bounds
constexpr float kFootroom = 1.0f;     // [m] below the lowest
constexpr float kLadderBeside = 0.4f;  // [m] beyond the capsule: ground this near a ladder gets on or off it
constexpr const char* kMoveConfigs = "Configs/PlayerMoveConfigs";

struct Region {
    std::vector<size_t> tops;  // into the course's tops
    size_t room = 0;
};

struct Course {
    std::vector<CourseTop> tops;
    std::vector<size_t> topRoom;  // room (or the finish, = room count) of each top
    std::vector<int> topRegion;   // region of each top
    std::vector<Region> regions;
    std::vector<std::string> roomNames;
    std::vector<glm::vec3> starts;  // each room's start point
    std::optional<glm::vec3> gate;  // the end gate
};

float Round2(float v) {
    float r = std::round(v * 100.0f) / 100.0f;
    return r == 0 ? 0.0f : r;  // no "-0"
}

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Round2(v));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Vec(const glm::vec3& v) {
    return Str("[", Num(v.x), ", ", Num(v.y), ", ", Num(v.z), "]");
}

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// A piece bots stand on: on one of `layers` (the ground, and the climbable tops of ledge walls).
bool IsWalkablePiece(const engine::Collider& c, int layers) {
    const engine::GameObject& go = c.GetGameObject();
    return c.Enabled() && go.ActiveInHierarchy() && !c.IsTrigger() && ((layers >> go.Layer()) & 1) &&
           !dynamic_cast<const engine::CharacterController*>(&c) && !IsDeadlyFloor(go);
}

// The highest top under a point (at most kFloorSlack above it) among `candidates`.
std::optional<size_t> FloorUnder(const Course& course, const glm::vec3& p,
                                 const std::vector<size_t>& candidates) {
    std::optional<size_t> floor;
    for (size_t i : candidates) {
        const CourseTop& t = course.tops[i];
        if (!t.Covers(p.x, p.z) || t.y > p.y + kFloorSlack) continue;
        if (!floor || t.y > course.tops[*floor].y) floor = i;
    }
    return floor;
}

// A point clamped inside a top, `inset` from its edges (or its middle when it is narrower).
glm::vec3 Inside(const CourseTop& t, glm::vec3 p, float inset) {
    auto clamp = [inset](float v, float lo, float hi) {
        const float in = std::min(inset, (hi - lo) / 2);
        return std::clamp(v, lo + in, hi - in);
    };
    return {clamp(p.x, t.minX, t.maxX), t.y, clamp(p.z, t.minZ, t.maxZ)};
}

// The nearest points of two tops' rectangles over x/z (the middle of the overlap on an axis where
// they overlap), each at its own top's height.
void NearestPoints(const CourseTop& a, const CourseTop& b, glm::vec3& pa, glm::vec3& pb) {
    auto axis = [](float aMin, float aMax, float bMin, float bMax, float& ca, float& cb) {
        if (aMax < bMin) {
            ca = aMax, cb = bMin;
        } else if (bMax < aMin) {
            ca = aMin, cb = bMax;
        } else {
            ca = cb = (std::max(aMin, bMin) + std::min(aMax, bMax)) / 2;
        }
    };
    axis(a.minX, a.maxX, b.minX, b.maxX, pa.x, pb.x);
    axis(a.minZ, a.maxZ, b.minZ, b.maxZ, pa.z, pb.z);
    pa.y = a.y;
    pb.y = b.y;
}

class Builder {
public:
    Builder(const CourseJump& jump, std::vector<std::string>& problems) : jump_(jump), problems_(problems) {}

    bool Gather() {
        engine::Runtime& runtime = engine::Runtime::Current();
        const int ground = engine::LayerMask::NameToLayer("Ground");
        CheckPointManagerQv* chain = nullptr;
        for (engine::GameObject* root : runtime.ActiveScene().roots) {
            if ((chain = root->GetComponentInChildren<CheckPointManagerQv>())) break;
        }
        if (!chain || chain->rooms.empty() || ground < 0) {
            problems_.push_back("no room chain (CheckPointManagerQv) with checkpoints, or no Ground layer");
            return false;
        }
        if (auto configs = engine::Resources::Load<PlayerMoveConfigsQv>(kMoveConfigs)) {
            climbMask_ = configs->ClimbConfig.Layer;
            climbHeight_ = configs->ClimbConfig.RaycastHeight;
            climbAhead_ = configs->ClimbConfig.RaycastZ;
            ladderMask_ = configs->LadderCast.Layer;
        }
        walkMask_ = (1 << ground) | climbMask_;
        std::vector<const engine::Transform*> checkpoints;
        for (const auto& ref : chain->rooms) {
            if (!ref) {
                problems_.push_back("a checkpoint of the room chain is missing");
                return false;
            }
            checkpoints.push_back(&ref->GetTransform());
        }
        std::vector<engine::Transform*> roomObjects;
        for (const auto& ref : chain->rooms) {
            engine::Transform* room = RoomOf(ref->GetTransform(), checkpoints, walkMask_);
            if (!room) {
                problems_.push_back(Str("no room object for the checkpoint \"",
                                        ObjectPath(ref->GetGameObject()),
                                        "\": it should sit in its room, or right after it"));
                return false;
            }
            course_.roomNames.push_back(room->GetGameObject().Name());
            engine::Transform& start = ref->StartPoint ? *ref->StartPoint : ref->GetTransform();
            course_.starts.push_back(start.Position());
            roomObjects.push_back(room);
        }
        // Every walkable piece: in its room, or outside every room (the end area, say).
        const size_t outside = roomObjects.size();
        for (engine::GameObject* root : runtime.ActiveScene().roots) {
            for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
                const engine::GameObject& go = c->GetGameObject();
                if (((ladderMask_ >> go.Layer()) & 1) && c->Enabled() && go.ActiveInHierarchy() &&
                    !c->IsTrigger()) {
                    Ladder ladder;
                    if (SolidBounds(*c, ladder.lo, ladder.hi)) ladders_.push_back(ladder);
                }
                if (!IsWalkablePiece(*c, walkMask_)) continue;
                size_t room = outside;
                for (size_t k = 0; k < roomObjects.size() && room == outside; ++k)
                    if (IsUnder(c->GetTransform(), *roomObjects[k])) room = k;
                AddWalkableTops(*c, room, course_.tops);
                course_.topRoom.resize(course_.tops.size(), room);
                topCollider_.resize(course_.tops.size(), c);
                topClimbable_.resize(course_.tops.size(), ((climbMask_ >> go.Layer()) & 1) != 0);
            }
        }
        CutByObstacles(runtime);
        for (EndGateQv* gate : runtime.FindObjectsOfType<EndGateQv>()) {
            course_.gate = gate->GetTransform().Position();
            break;
        }
        if (!course_.gate) {
            for (engine::GameObject* go : runtime.FindAllWithTag("Finish")) {
                course_.gate = go->GetTransform().Position();
                break;
            }
        }
        return true;
    }

    // What stands on a top and is taller than a step (a hurdle, a block, a pillar) is not walked
    // across: the top is cut around its footprint, so the pieces either side are told apart.
    void CutByObstacles(engine::Runtime& runtime) {
        std::vector<Solid>& solids = solids_;
        const int mask = AreaLayerMask() | climbMask_;
        for (engine::GameObject* root : runtime.ActiveScene().roots) {
            for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
                const engine::GameObject& go = c->GetGameObject();
                if (!c->Enabled() || !go.ActiveInHierarchy() || c->IsTrigger() ||
                    !((mask >> go.Layer()) & 1) || dynamic_cast<const engine::CharacterController*>(c))
                    continue;
                glm::vec3 lo, hi;
                if (SolidBounds(*c, lo, hi)) solids.push_back({lo, hi, c});
            }
            // Water: the player swims it; bots do not, so what lies under the surface is no ground.
            for (UnderWaterTriggerQv* water : root->GetComponentsInChildren<UnderWaterTriggerQv>()) {
                for (engine::Collider* c : water->GetGameObject().GetComponents<engine::Collider>()) {
                    glm::vec3 lo, hi;
                    if (c->Enabled() && c->IsTrigger() && SolidBounds(*c, lo, hi)) water_.push_back({lo, hi, c});
                }
            }
        }

        std::vector<CourseTop> cut;
        std::vector<size_t> cutRoom;
        std::vector<bool> cutClimbable;
        for (size_t i = 0; i < course_.tops.size(); ++i) {
            std::vector<CourseTop> parts{course_.tops[i]};
            for (const Solid& solid : solids) {
                const float y = course_.tops[i].y;
                if (solid.collider == topCollider_[i] || solid.hi.y <= y + jump_.stepHeight ||
                    solid.lo.y >= y + kAgentHeight)
                    continue;
                std::vector<CourseTop> next;
                for (const CourseTop& t : parts) Subtract(t, solid.lo, solid.hi, next);
                parts = std::move(next);
            }
            for (const CourseTop& t : parts) {
                if (UnderWater(t)) continue;
                cut.push_back(t);
                cutRoom.push_back(course_.topRoom[i]);
                cutClimbable.push_back(topClimbable_[i]);
            }
        }
        course_.tops = std::move(cut);
        course_.topRoom = std::move(cutRoom);
        topClimbable_ = std::move(cutClimbable);
        topCollider_.clear();
    }

    bool WallOverWater(const CourseTop& t) const {
        if (Wide(t)) return false;
        return std::any_of(water_.begin(), water_.end(), [&](const Solid& w) {
            return t.maxX >= w.lo.x - 0.05f && t.minX <= w.hi.x + 0.05f && t.maxZ >= w.lo.z - 0.05f &&
                   t.minZ <= w.hi.z + 0.05f && t.y >= w.lo.y && t.y <= w.hi.y + 1.0f;
        });
    }
    bool UnderWater(const CourseTop& t) const {
        const float x = (t.minX + t.maxX) / 2, z = (t.minZ + t.maxZ) / 2;
        return std::any_of(water_.begin(), water_.end(), [&](const Solid& w) {
            return x > w.lo.x && x < w.hi.x && z > w.lo.z && z < w.hi.z && t.y < w.hi.y - 0.05f &&
                   t.y > w.lo.y - kFloorSlack;
        });
    }

    // Whether a solid stands in the way of a jump from pa to pb higher than the arc clears (the
    // player's apex over the higher end): a door, a crate wall.
    bool Blocked(const glm::vec3& pa, const glm::vec3& pb) const {
        const float clear = std::max(pa.y, pb.y) + jump_.Apex();
        for (const Solid& s : solids_) {
            if (s.hi.y <= clear || s.lo.y >= clear) continue;
            // The xz segment against the footprint (slab test).
            float t0 = 0, t1 = 1;
            const glm::vec2 a(pa.x, pa.z), d = glm::vec2(pb.x, pb.z) - a;
            bool miss = false;
            for (int k = 0; k < 2 && !miss; ++k) {
                const float lo = k ? s.lo.z : s.lo.x, hi = k ? s.hi.z : s.hi.x;
                if (std::abs(d[k]) < 1e-6f) {
                    miss = a[k] <= lo || a[k] >= hi;
                    continue;
                }
                float u0 = (lo - a[k]) / d[k], u1 = (hi - a[k]) / d[k];
                if (u0 > u1) std::swap(u0, u1);
                t0 = std::max(t0, u0), t1 = std::min(t1, u1);
                miss = t0 >= t1;
            }
            if (!miss) return true;
        }
        return false;
    }

    // `t` minus a box's footprint, as up to four rectangles (slivers thinner than 0.3 m dropped).
    static void Subtract(const CourseTop& t, const glm::vec3& lo, const glm::vec3& hi,
                         std::vector<CourseTop>& out) {
        const float x0 = std::max(t.minX, lo.x), x1 = std::min(t.maxX, hi.x);
        const float z0 = std::max(t.minZ, lo.z), z1 = std::min(t.maxZ, hi.z);
        if (x1 - x0 < 0.05f || z1 - z0 < 0.05f) {
            out.push_back(t);
            return;
        }
        auto keep = [&](float minX, float maxX, float minZ, float maxZ) {
            if (maxX - minX < 0.3f || maxZ - minZ < 0.3f) return;
            CourseTop part = t;
            part.minX = minX, part.maxX = maxX, part.minZ = minZ, part.maxZ = maxZ;
            out.push_back(part);
        };
        keep(t.minX, t.maxX, t.minZ, z0);  // before the footprint, full width
        keep(t.minX, t.maxX, z1, t.maxZ);  // after it
        keep(t.minX, x0, z0, z1);          // beside it
        keep(x1, t.maxX, z0, z1);
    }

    // The world bounds of a collider's shape; false for shapes that cannot be described.
    static bool SolidBounds(const engine::Collider& c, glm::vec3& lo, glm::vec3& hi) {
        engine::ShapeDesc shape;
        std::string problem;
        if (!c.Describe(shape, problem)) return false;
        glm::vec3 half = shape.halfExtents;
        if (shape.kind == engine::ShapeDesc::Kind::Sphere) half = glm::vec3(shape.radius);
        if (shape.kind == engine::ShapeDesc::Kind::Capsule) {
            half = glm::vec3(shape.radius);
            half[shape.axis] = std::max(shape.radius, shape.height / 2);
        }
        const engine::Transform& tr = c.GetTransform();
        lo = glm::vec3(std::numeric_limits<float>::max());
        hi = -lo;
        auto add = [&](const glm::vec3& local) {
            const glm::vec3 p = tr.TransformPoint(c.Center() + local);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        };
        if (shape.kind == engine::ShapeDesc::Kind::Mesh) {
            if (!shape.vertices || shape.vertices->empty()) return false;
            for (const glm::vec3& v : *shape.vertices) add(v - c.Center());
            return true;
        }
        for (int k = 0; k < 8; ++k)
            add({(k & 1) ? half.x : -half.x, (k & 2) ? half.y : -half.y, (k & 4) ? half.z : -half.z});
        return true;
    }

    static bool IsUnder(const engine::Transform& t, const engine::Transform& ancestor) {
        for (const engine::Transform* p = &t; p; p = p->Parent())
            if (p == &ancestor) return true;
        return false;
    }
    static bool HoldsWalkable(const engine::Transform& t, int layers) {
        for (engine::Collider* c : t.GetGameObject().GetComponentsInChildren<engine::Collider>())
            if (IsWalkablePiece(*c, layers)) return true;
        return false;
    }
    // A checkpoint's room: the object holding it when it holds no other checkpoint; otherwise (the
    // rooms and their checkpoints side by side) the nearest object before the checkpoint's branch
    // that holds walkable pieces and no checkpoint.
    static engine::Transform* RoomOf(const engine::Transform& checkpoint,
                                     const std::vector<const engine::Transform*>& checkpoints, int layers) {
        engine::Transform* parent = checkpoint.Parent();
        if (!parent) return nullptr;
        auto holdsCheckpoint = [&](const engine::Transform& t, const engine::Transform* except) {
            for (const engine::Transform* c : checkpoints)
                if (c != except && IsUnder(*c, t)) return true;
            return false;
        };
        if (!holdsCheckpoint(*parent, &checkpoint) && HoldsWalkable(*parent, layers)) return parent;
        const auto& siblings = parent->Children();
        auto it = std::find(siblings.begin(), siblings.end(), &checkpoint);
        while (it != siblings.begin()) {
            --it;
            if (holdsCheckpoint(**it, nullptr)) return nullptr;  // the previous room's checkpoint
            if (HoldsWalkable(**it, layers)) return *it;
        }
        return nullptr;
    }

    // Regions: the tops of one room joined by walking.
    void CutRegions() {
        const size_t n = course_.tops.size();
        std::vector<size_t> parent(n);
        std::iota(parent.begin(), parent.end(), 0);
        auto find = [&](size_t i) {
            while (parent[i] != i) i = parent[i] = parent[parent[i]];
            return i;
        };
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                if (course_.topRoom[i] != course_.topRoom[j]) continue;
                // The narrow top of a channel's wall joins nothing: no mesh on it, and the bots
                // do not balance along it past the water.
                if (WallOverWater(course_.tops[i]) || WallOverWater(course_.tops[j])) continue;
                if (Walks(course_.tops[i], course_.tops[j])) parent[find(i)] = find(j);
            }
        }
        course_.topRegion.assign(n, -1);
        for (size_t i = 0; i < n; ++i) {
            const size_t root = find(i);
            if (course_.topRegion[root] < 0) {
                course_.topRegion[root] = static_cast<int>(course_.regions.size());
                course_.regions.push_back({{}, course_.topRoom[i]});
            }
            course_.topRegion[i] = course_.topRegion[root];
            course_.regions[static_cast<size_t>(course_.topRegion[i])].tops.push_back(i);
        }
    }

    // The end gate's floor becomes a finish area when it stands apart from the last room's start
    // (outside the rooms, in the last room, or in another room's object but apart from its start).
    void SplitFinish() {
        const size_t last = course_.roomNames.size() - 1;
        if (!course_.gate) return;
        std::vector<size_t> candidates(course_.tops.size());
        std::iota(candidates.begin(), candidates.end(), 0);
        std::optional<size_t> floor = FloorUnder(course_, *course_.gate, candidates);
        if (!floor) {
            problems_.push_back("the end gate has no ground under it");
            return;
        }
        const int region = course_.topRegion[*floor];
        if (region == StartRegion(last)) return;
        for (size_t room = 0; room < last; ++room) {
            if (region == StartRegion(room)) {
                problems_.push_back(Str("the end gate stands on the start of \"", course_.roomNames[room], "\""));
                return;
            }
        }
        finishRegion_ = region;
        course_.regions[static_cast<size_t>(region)].room = last + 1;
        for (size_t t : course_.regions[static_cast<size_t>(region)].tops) course_.topRoom[t] = last + 1;
    }

    std::vector<BuiltArea> Build() {
        const size_t rooms = course_.roomNames.size();
        std::vector<BuiltArea> areas;
        for (size_t room = 0; room < rooms; ++room) areas.push_back(BuildRoom(room));
        if (finishRegion_ >= 0) areas.push_back(BuildFinish());
        CheckBounds(areas);
        return areas;
    }

private:
    bool Walks(const CourseTop& a, const CourseTop& b) const {
        return TopGap(a, b) <= CourseJump::kTouching && std::abs(a.y - b.y) <= jump_.stepHeight;
    }
    // A jump the bot may take from a to b (a margin inside the player's reach), or walking.
    bool Jumps(const CourseTop& a, const CourseTop& b) const {
        const float gap = TopGap(a, b), rise = b.y - a.y;
        if (gap <= CourseJump::kTouching && std::abs(rise) <= jump_.stepHeight) return true;
        std::optional<float> reach = jump_.Reach(rise);
        return reach && gap <= *reach * kJumpMargin;
    }

    static bool Wide(const CourseTop& top) {
        return std::min(top.maxX - top.minX, top.maxZ - top.minZ) >= kMinTopSize;
    }
    // A region bots can stand on: a top wide enough for the navigation mesh (a hurdle's top is not).
    bool Hosts(const Region& r) const {
        return std::any_of(r.tops.begin(), r.tops.end(), [&](size_t t) { return Wide(course_.tops[t]); });
    }

    std::vector<size_t> RoomTops(size_t room) const {
        std::vector<size_t> out;
        for (size_t i = 0; i < course_.tops.size(); ++i)
            if (course_.topRoom[i] == room) out.push_back(i);
        return out;
    }
    int StartRegion(size_t room) const {
        std::optional<size_t> floor = FloorUnder(course_, course_.starts[room], RoomTops(room));
        return floor ? course_.topRegion[*floor] : -1;
    }
    // How a bot gets from region u to region v: the jump between the pair of tops with the
    // smallest gap; else the climb that starts nearest the room's start point.
    struct Step {
        size_t a = 0, b = 0;
        int climb = -1;  // into climbs_
    };
    std::optional<Step> BestJump(int u, int v) const {
        std::optional<Step> best;
        float bestGap = std::numeric_limits<float>::max();
        for (size_t a : course_.regions[static_cast<size_t>(u)].tops) {
            for (size_t b : course_.regions[static_cast<size_t>(v)].tops) {
                if (!Jumps(course_.tops[a], course_.tops[b])) continue;
                const float gap = TopGap(course_.tops[a], course_.tops[b]);
                if (gap >= bestGap) continue;
                const BuiltLink link = MakeLink(course_.tops[a], course_.tops[b], kLinkInset);
                if (Blocked(link.start, link.end)) continue;
                bestGap = gap, best = Step{a, b, -1};
            }
        }
        if (best) return best;
        const glm::vec3& from = course_.starts[std::min(course_.regions[static_cast<size_t>(u)].room,
                                                        course_.starts.size() - 1)];
        float bestDistance = std::numeric_limits<float>::max();
        for (size_t c = 0; c < climbs_.size(); ++c) {
            const Climb& climb = climbs_[c];
            if (course_.topRegion[climb.from] != u || course_.topRegion[climb.to] != v) continue;
            const float d = glm::distance(from, ClimbLink(climb).start);
            if (d < bestDistance) bestDistance = d, best = Step{climb.from, climb.to, static_cast<int>(c)};
        }
        return best;
    }
    BuiltLink StepLink(const Step& step) const {
        if (step.climb >= 0) return ClimbLink(climbs_[static_cast<size_t>(step.climb)]);
        return MakeLink(course_.tops[step.a], course_.tops[step.b], kLinkInset);
    }

    BuiltArea BuildRoom(size_t room) {
        BuiltArea area;
        area.name = AreaName(course_.roomNames[room]);
        const int start = StartRegion(room);
        int target = -1;
        if (room + 1 < course_.roomNames.size()) {
            target = StartRegion(room + 1);
        } else {
            target = finishRegion_;
        }
        if (start < 0) {
            problems_.push_back(Str("\"", course_.roomNames[room], "\": no ground under its start point"));
            return area;
        }
        // Hops to the target over this room's regions.
        std::vector<int> nodes;
        for (size_t r = 0; r < course_.regions.size(); ++r)
            if (course_.regions[r].room == room && Hosts(course_.regions[r]))
                nodes.push_back(static_cast<int>(r));
        std::vector<int> dist(course_.regions.size(), -1);
        std::deque<int> open;
        if (target >= 0) {
            dist[static_cast<size_t>(target)] = 0;
            open.push_back(target);
        }
        while (!open.empty()) {
            const int v = open.front();
            open.pop_front();
            for (int u : nodes) {
                if (dist[static_cast<size_t>(u)] >= 0 || !BestJump(u, v)) continue;
                dist[static_cast<size_t>(u)] = dist[static_cast<size_t>(v)] + 1;
                open.push_back(u);
            }
        }
        if (target >= 0 && dist[static_cast<size_t>(start)] < 0) {
            // Crossed on what carries the player, or past a switch or a spring only the player
            // works: bots skip the room. Its entry stays, on the mesh the last link lands on.
            area.skip = true;
            area.skipReason = Str("no way from its start to the next room's start by running, jumping within ",
                                  Num(kJumpMargin * 100), "% of the player's reach, or climbing");
            area.groups.emplace_back();
            AddStartPoints(area.groups[0], start, nullptr);
            Bounds(area, course_.regions[static_cast<size_t>(start)].tops);
            return area;
        }
        // The groups: regions on a shortest way from the start, in the order they are met.
        std::vector<int> groupOf(course_.regions.size(), -1);
        std::vector<int> order{start};
        groupOf[static_cast<size_t>(start)] = 0;
        area.groups.emplace_back();
        std::vector<std::vector<int>> successors;
        for (size_t k = 0; k < order.size(); ++k) {
            const int u = order[k];
            std::vector<int> next;
            if (target >= 0 && dist[static_cast<size_t>(u)] == 1) {
                next.push_back(target);
            } else if (target >= 0) {
                for (int v : nodes) {
                    if (dist[static_cast<size_t>(v)] != dist[static_cast<size_t>(u)] - 1 || !BestJump(u, v))
                        continue;
                    next.push_back(v);
                    if (groupOf[static_cast<size_t>(v)] < 0) {
                        groupOf[static_cast<size_t>(v)] = static_cast<int>(area.groups.size());
                        area.groups.emplace_back();
                        order.push_back(v);
                    }
                }
            }
            successors.push_back(next);
        }
        // Links for every step taken, and the points just past each landing.
        std::vector<std::vector<size_t>> fallsOf(order.size());
        for (size_t k = 0; k < order.size(); ++k) {
            const int u = order[k];
            for (int v : successors[k]) {
                const Step step = *BestJump(u, v);
                const size_t a = step.a, b = step.b;
                const BuiltLink link = StepLink(step);
                area.links.push_back(link);
                if (step.climb >= 0 && topClimbable_[b]) area.bakeLayers = climbMask_;
                if (v == target) continue;
                BuiltGroup& g = area.groups[static_cast<size_t>(groupOf[static_cast<size_t>(v)])];
                AddLandingPoints(g, course_.tops[b], link);
                const float rise = course_.tops[b].y - course_.tops[a].y;
                if (step.climb < 0 && rise >= kCrashRise && TopGap(course_.tops[a], course_.tops[b]) <= 0.6f) {
                    glm::vec3 foot = link.end - glm::normalize(glm::vec3(link.end.x - link.start.x, 0,
                                                                         link.end.z - link.start.z)) *
                                                    kLinkInset;
                    foot.y = course_.tops[a].y;
                    g.suicides.push_back(static_cast<int>(area.suicides.size()));
                    area.suicides.push_back({foot, SuicideType::Crash, 0.5f});
                }
            }
        }
        for (size_t k = 0; k < order.size(); ++k) {
            BuiltGroup& g = area.groups[static_cast<size_t>(groupOf[static_cast<size_t>(order[k])])];
            for (int v : successors[k])
                if (v != target) g.next.push_back(groupOf[static_cast<size_t>(v)]);
            for (const glm::vec3& p : FallPoints(order[k])) {
                fallsOf[k].push_back(area.suicides.size());
                area.suicides.push_back({p, SuicideType::Fall, 0.5f});
            }
        }
        AddStartPoints(area.groups[0], start, area.links.empty() ? nullptr : &area.links.front());
        AddBoost(area, order);
        // A group's suicide points: those over the void beside its own region and the regions
        // the bot crosses to reach it.
        for (size_t k = 0; k < order.size(); ++k) {
            auto give = [&](int group) {
                for (size_t s : fallsOf[k])
                    area.groups[static_cast<size_t>(group)].suicides.push_back(static_cast<int>(s));
            };
            give(groupOf[static_cast<size_t>(order[k])]);
            for (int v : successors[k])
                if (v != target) give(groupOf[static_cast<size_t>(v)]);
        }
        for (BuiltGroup& g : area.groups) {
            std::sort(g.suicides.begin(), g.suicides.end());
            g.suicides.erase(std::unique(g.suicides.begin(), g.suicides.end()), g.suicides.end());
        }
        Bounds(area, RoomTops(room));
        return area;
    }

    BuiltArea BuildFinish() {
        BuiltArea area;
        area.name = "Area Finish";
        area.groups.emplace_back();
        const Region& region = course_.regions[static_cast<size_t>(finishRegion_)];
        std::optional<size_t> floor = FloorUnder(course_, *course_.gate, region.tops);
        const CourseTop& t = course_.tops[floor ? *floor : region.tops.front()];
        const glm::vec3 gate = Inside(t, *course_.gate, kPointInset);
        for (float side : {0.0f, -1.0f, 1.0f})
            Add(area.groups[0], Inside(t, gate + glm::vec3(side * kPointSpread, 0, 0), kPointInset));
        Bounds(area, region.tops);
        return area;
    }

    // Over the middle third of the longest straight top of the way, when it is long enough.
    void AddBoost(BuiltArea& area, const std::vector<int>& regions) const {
        const CourseTop* best = nullptr;
        float bestLength = kBoostMinLength;
        for (int r : regions) {
            for (size_t t : course_.regions[static_cast<size_t>(r)].tops) {
                const CourseTop& top = course_.tops[t];
                const float length = std::max(top.maxX - top.minX, top.maxZ - top.minZ);
                if (length >= bestLength) best = &top, bestLength = length;
            }
        }
        if (!best) return;
        const bool alongZ = best->maxZ - best->minZ >= best->maxX - best->minX;
        const glm::vec3 center((best->minX + best->maxX) / 2, best->y + kBoostHeight / 2,
                               (best->minZ + best->maxZ) / 2);
        const float width = alongZ ? best->maxX - best->minX : best->maxZ - best->minZ;
        const glm::vec3 size = alongZ ? glm::vec3(width, kBoostHeight, bestLength / 3)
                                      : glm::vec3(bestLength / 3, kBoostHeight, width);
        area.boosts.push_back({center, size});
    }

    // From `startInset` inside the edge it leaves to kLinkInset inside the one it lands on.
    BuiltLink MakeLink(const CourseTop& a, const CourseTop& b, float startInset) const {
        glm::vec3 pa, pb;
        NearestPoints(a, b, pa, pb);
        glm::vec2 d = Flat(pb) - Flat(pa);
        if (glm::length(d) < 0.05f) {
            d = glm::vec2((b.minX + b.maxX) - (a.minX + a.maxX), (b.minZ + b.maxZ) - (a.minZ + a.maxZ));
        }
        d = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0, 1);
        const glm::vec3 dir(d.x, 0, d.y);
        BuiltLink link;
        link.start = Inside(a, pa - dir * startInset, startInset);
        link.end = Inside(b, pb + dir * kLinkInset, kLinkInset);
        const float rise = link.end.y - link.start.y;
        const bool hop = TopGap(a, b) <= 0.3f && std::abs(rise) <= jump_.stepHeight;
        link.bonusForce = hop ? std::max(link.start.y, link.end.y) + kHopHeight -
                                    (link.start.y + link.end.y) / 2 - kBotJumpForce
                              : -rise / 2;
        return link;
    }

    static void Add(BuiltGroup& g, const glm::vec3& p) {
        for (const glm::vec3& q : g.points)
            if (glm::distance(q, p) < 0.4f) return;
        g.points.push_back(p);
    }

    void AddLandingPoints(BuiltGroup& g, const CourseTop& top, const BuiltLink& link) const {
        glm::vec3 d(link.end.x - link.start.x, 0, link.end.z - link.start.z);
        d = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0, 0, 1);
        const glm::vec3 side(d.z, 0, -d.x);
        const glm::vec3 ahead = link.end + d * kPointAhead;
        for (float s : {0.0f, -1.0f, 1.0f})
            Add(g, Inside(top, ahead + side * (s * kPointSpread), kPointInset));
    }

    void AddStartPoints(BuiltGroup& g, int region, const BuiltLink* firstLink) const {
        const glm::vec3 start = course_.starts[course_.regions[static_cast<size_t>(region)].room];
        std::optional<size_t> floor =
            FloorUnder(course_, start, course_.regions[static_cast<size_t>(region)].tops);
        if (!floor) return;
        const CourseTop& t = course_.tops[*floor];
        glm::vec3 d = firstLink ? firstLink->start - start : glm::vec3(0, 0, 1);
        d.y = 0;
        d = glm::length(d) > 0.5f ? glm::normalize(d) : glm::vec3(0, 0, 1);
        const glm::vec3 side(d.z, 0, -d.x);
        const glm::vec3 ahead = start + d * kPointAhead;
        g.points.clear();
        for (float s : {0.0f, -1.0f, 1.0f}) Add(g, Inside(t, ahead + side * (s * kPointSpread), kPointInset));
    }

    // Points just beyond the region's outer edges with nothing walkable under or beside them.
    std::vector<glm::vec3> FallPoints(int region) const {
        std::vector<glm::vec3> out;
        for (size_t i : course_.regions[static_cast<size_t>(region)].tops) {
            const CourseTop& t = course_.tops[i];
            if (WallOverWater(t)) continue;  // no mesh to fall from
            auto edge = [&](glm::vec3 a, glm::vec3 b, glm::vec3 outward) {
                const float length = glm::distance(a, b);
                const int n = std::max(1, static_cast<int>(length / kFallSpacing));
                for (int k = 0; k < n; ++k) {
                    const glm::vec3 p = glm::mix(a, b, (k + 0.5f) / n) + outward * kFallOut;
                    if (OverVoid(p)) out.push_back(p);
                }
            };
            edge({t.minX, t.y, t.minZ}, {t.maxX, t.y, t.minZ}, {0, 0, -1});
            edge({t.minX, t.y, t.maxZ}, {t.maxX, t.y, t.maxZ}, {0, 0, 1});
            edge({t.minX, t.y, t.minZ}, {t.minX, t.y, t.maxZ}, {-1, 0, 0});
            edge({t.maxX, t.y, t.minZ}, {t.maxX, t.y, t.maxZ}, {1, 0, 0});
        }
        if (out.size() > static_cast<size_t>(kMaxFallsPerRegion)) {
            std::vector<glm::vec3> spread;
            for (int k = 0; k < kMaxFallsPerRegion; ++k)
                spread.push_back(out[out.size() * static_cast<size_t>(k) / kMaxFallsPerRegion]);
            out = spread;
        }
        return out;
    }
    bool OverVoid(const glm::vec3& p) const {
        for (const CourseTop& t : course_.tops) {
            if (t.Covers(p.x, p.z) && t.y > p.y - kVoidBelow && t.y < p.y + kHeadroom) return false;
        }
        // Beside something standing on the ground (a monster, a block): no fall there.
        for (const Solid& s : solids_) {
            if (p.x > s.lo.x && p.x < s.hi.x && p.z > s.lo.z && p.z < s.hi.z && s.hi.y > p.y + 0.1f &&
                s.lo.y < p.y + kHeadroom)
                return false;
        }
        return true;
    }

    void Bounds(BuiltArea& area, const std::vector<size_t>& tops) const {
        if (tops.empty()) return;
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (size_t i : tops) {
            const CourseTop& t = course_.tops[i];
            lo = glm::min(lo, glm::vec3(t.minX, t.y, t.minZ));
            hi = glm::max(hi, glm::vec3(t.maxX, t.y, t.maxZ));
        }
        area.boundsMin = lo - glm::vec3(0.05f, kFootroom, 0.05f);
        area.boundsMax = hi + glm::vec3(0.05f, kHeadroom, 0.05f);
    }

    // An area's bounds must hold no piece of another area: the pieces would be baked twice.
    void CheckBounds(const std::vector<BuiltArea>& areas) {
        for (size_t a = 0; a < areas.size(); ++a) {
            for (size_t i = 0; i < course_.tops.size(); ++i) {
                if (course_.topRoom[i] == a) continue;
                const CourseTop& t = course_.tops[i];
                const BuiltArea& area = areas[a];
                const bool overlaps =
                    t.maxX > area.boundsMin.x + 0.06f && t.minX < area.boundsMax.x - 0.06f &&
                    t.maxZ > area.boundsMin.z + 0.06f && t.minZ < area.boundsMax.z - 0.06f &&
                    t.y > area.boundsMin.y && t.y < area.boundsMax.y;
                if (!overlaps) continue;
                problems_.push_back(Str("\"", area.name,
                                        "\": its bounds take in ground of another area (a top at ",
                                        Vec({(t.minX + t.maxX) / 2, t.y, (t.minZ + t.maxZ) / 2}), ")"));
                break;
            }
        }
    }

    static std::string AreaName(const std::string& room) {
        if (room.rfind("Room", 0) == 0) return "Area" + room.substr(4);
        return "Area " + room;
    }

    struct Ladder {
        glm::vec3 lo{0}, hi{0};
    };
    struct Solid {
        glm::vec3 lo, hi;
        const engine::Collider* collider;
    };
    std::vector<Solid> solids_;  // what bots cannot pass through (and what cuts the tops)
    std::vector<Solid> water_;   // the water volumes
    // A climb from one top onto another: up a ledge wall, or up a ladder (`ladder` into ladders_).
    struct Climb {
        size_t from = 0, to = 0;
        std::optional<size_t> ladder;
    };

    const CourseJump& jump_;
    std::vector<std::string>& problems_;
    Course course_;
    std::vector<const engine::Collider*> topCollider_;  // the piece of each top, until cut
    std::vector<bool> topClimbable_;                    // each top is on a climbable layer
    std::vector<Ladder> ladders_;
    std::vector<Climb> climbs_;
    int walkMask_ = 0, climbMask_ = 0, ladderMask_ = 0;
    float climbHeight_ = 0;  // [m] the player's highest grab above its feet
    float climbAhead_ = 0;   // [m] how far past the capsule the hands reach
    int finishRegion_ = -1;

public:
    void Prepare() {
        CutRegions();
        SplitFinish();
        LinkClimbs();
    }

private:
    // The climbs the player makes: onto a climbable top rising more than a step and at most a
    // jump's apex plus the grab, within the hands' reach across; up a ladder, from ground at its
    // foot (within a jump of its bottom) to ground at its top.
    void LinkClimbs() {
        const float highest = jump_.Apex() + climbHeight_, across = jump_.radius + climbAhead_;
        const std::vector<CourseTop>& tops = course_.tops;
        for (size_t c = 0; c < tops.size(); ++c) {
            if (!topClimbable_[c]) continue;
            for (size_t f = 0; f < tops.size(); ++f) {
                const float rise = tops[c].y - tops[f].y;
                if (rise > jump_.stepHeight && rise <= highest && TopGap(tops[f], tops[c]) <= across)
                    climbs_.push_back({f, c, std::nullopt});
            }
        }
        const float beside = jump_.radius + kLadderBeside;
        for (size_t l = 0; l < ladders_.size(); ++l) {
            const Ladder& ladder = ladders_[l];
            const CourseTop rungs{0, ladder.lo.x, ladder.hi.x, ladder.lo.z, ladder.hi.z, ladder.hi.y};
            for (size_t f = 0; f < tops.size(); ++f) {
                const CourseTop& foot = tops[f];
                if (TopGap(foot, rungs) > beside || foot.y > ladder.lo.y + jump_.Apex() ||
                    foot.y < ladder.lo.y - kFloorSlack)
                    continue;
                for (size_t t = 0; t < tops.size(); ++t) {
                    if (TopGap(tops[t], rungs) <= beside && std::abs(tops[t].y - ladder.hi.y) <= jump_.stepHeight &&
                        tops[t].y > foot.y + jump_.stepHeight)
                        climbs_.push_back({f, t, l});
                }
            }
        }
    }

    // The climb's link: from kClimbInset before the face (a ladder's rungs) to kLinkInset onto the
    // top above; its climb point on the top's edge above the face.
    BuiltLink ClimbLink(const Climb& c) const {
        const CourseTop& a = course_.tops[c.from];
        const CourseTop& b = course_.tops[c.to];
        BuiltLink link;
        if (!c.ladder) {
            link = MakeLink(a, b, kClimbInset);
            glm::vec2 d = Flat(link.end) - Flat(link.start);
            d = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0, 1);
            link.bonusForce = 0;
            link.climb = BuiltClimb::Ledge;
            link.climbPoint = {link.start.x + d.x * kClimbInset, b.y, link.start.z + d.y * kClimbInset};
            link.climbYaw = glm::degrees(std::atan2(d.x, d.y));
            return link;
        }
        const Ladder& l = ladders_[*c.ladder];
        const glm::vec2 at((l.lo.x + l.hi.x) / 2, (l.lo.z + l.hi.z) / 2);
        glm::vec2 out = at - glm::vec2((b.minX + b.maxX) / 2, (b.minZ + b.maxZ) / 2);
        const bool alongX = std::abs(out.x) >= std::abs(out.y);
        out = alongX ? glm::vec2(out.x > 0 ? 1.0f : -1.0f, 0) : glm::vec2(0, out.y > 0 ? 1.0f : -1.0f);
        const float half = alongX ? (l.hi.x - l.lo.x) / 2 : (l.hi.z - l.lo.z) / 2;
        const glm::vec2 foot = at + out * (half + kClimbInset);
        link.start = Inside(a, {foot.x, a.y, foot.y}, kClimbInset);
        link.end = Inside(b, {at.x, b.y, at.y}, kLinkInset);
        link.climb = BuiltClimb::Ladder;
        const glm::vec2 edge = at - out * half;  // the wall behind the rungs
        link.climbPoint = {edge.x, b.y, edge.y};
        link.climbYaw = glm::degrees(std::atan2(-out.x, -out.y));
        return link;
    }
};

}  // namespace

std::vector<BuiltArea> BuildAreas(const CourseJump& jump, std::vector<std::string>& problems) {
    Builder builder(jump, problems);
    if (!builder.Gather()) return {};
    builder.Prepare();
    return builder.Build();
}

int AreaLayerMask() {
    int mask = 0;
    for (const char* name : {"Default", "Ground", "Obstacle", "Interactable"}) {
        const int layer = engine::LayerMask::NameToLayer(name);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

std::string AreaTemplateJson(const BuiltArea& area, int layerMask) {
    std::string groups, suicides, links, linkRefs;
    for (size_t g = 0; g < area.groups.size(); ++g) {
        const BuiltGroup& group = area.groups[g];
        std::string points, children, next, falls;
        for (size_t p = 0; p < group.points.size(); ++p) {
            const std::string id = Str("g", g, "p", p);
            points += Str(p ? ", " : "", "\"#", id, "\"");
            children += Str(p ? ",\n" : "", "      {\"id\": \"", id, "\", \"name\": \"Point ", p,
                            "\", \"tag\": \"AreaPoint\", \"position\": ", Vec(group.points[p]), "}");
        }
        for (size_t n = 0; n < group.next.size(); ++n)
            next += Str(n ? ", " : "", "\"#g", group.next[n], "/AreaPointGroup\"");
        for (size_t s = 0; s < group.suicides.size(); ++s)
            falls += Str(s ? ", " : "", "\"#s", group.suicides[s], "/BotSuicidePoint\"");
        groups += Str(g ? ",\n" : "", "    {\"id\": \"g", g, "\", \"name\": \"Group ", g, "\",\n",
                      "     \"components\": [{\"type\": \"AreaPointGroup\", \"Points\": [", points, "],\n",
                      "                     \"NextGroups\": [", next, "],\n",
                      "                     \"SuicidePoints\": [", falls, "]}],\n", "     \"children\": [\n",
                      children, "\n     ]}");
    }
    for (size_t s = 0; s < area.suicides.size(); ++s) {
        const BuiltSuicide& point = area.suicides[s];
        const bool fall = point.type == SuicideType::Fall;
        suicides += Str(s ? ",\n" : "", "    {\"id\": \"s", s, "\", \"name\": \"", fall ? "Fall " : "Crash ",
                        s, "\", \"position\": ", Vec(point.position),
                        ", \"components\": [{\"type\": \"BotSuicidePoint\", \"SuicideType\": \"",
                        fall ? "Fall" : "Crash", "\", \"CrashDistance\": ", Num(point.crashDistance), "}]}");
    }
    for (size_t l = 0; l < area.links.size(); ++l) {
        const BuiltLink& link = area.links[l];
        linkRefs += Str(l ? ", " : "", "\"#l", l, "/NavMeshLink\"");
        std::string climb, point;
        if (link.climb != BuiltClimb::None) {
            climb = Str(",\n      {\"type\": \"ClimbLink\", \"ClimbType\": \"",
                        link.climb == BuiltClimb::Ladder ? "Lader" : "Normal", "\", \"ClimbPoint\": \"#l", l, "c\"}");
            point = Str(", \"children\": [\n      {\"id\": \"l", l, "c\", \"name\": \"ClimbPoint\", \"position\": ",
                        Vec(link.climbPoint), ", \"rotation\": [0, ", Num(link.climbYaw), ", 0]}]");
        }
        links += Str(l ? ",\n" : "", "    {\"id\": \"l", l, "\", \"name\": \"Link ", l, "\", \"components\": [\n",
                     "      {\"type\": \"NavMeshLink\", \"startPoint\": ", Vec(link.start),
                     ", \"endPoint\": ", Vec(link.end), ", \"bidirectional\": false},\n",
                     "      {\"type\": \"OffMeshLinkExtension\", \"BonusForce\": ", Num(link.bonusForce), "}", climb,
                     "]", point, "}");
    }
    std::string boosts;
    for (size_t b = 0; b < area.boosts.size(); ++b) {
        boosts += Str(
            b ? ",\n" : "", "    {\"name\": \"Boost ", b,
            "\", \"layer\": \"Trigger\", \"position\": ", Vec(area.boosts[b].center), ", \"components\": [\n",
            "      {\"type\": \"BoxCollider\", \"isTrigger\": true, \"size\": ", Vec(area.boosts[b].size),
            "}, {\"type\": \"BotBoostSpeed\"}]}");
    }
    const glm::vec3 center = (area.boundsMin + area.boundsMax) / 2.0f, size = area.boundsMax - area.boundsMin;
    return Str(
        "{\n \"type\": \"Template\",\n \"root\": {\n  \"id\": \"area\",\n  \"name\": \"", area.name, "\",\n",
        "  \"components\": [\n",
        "   {\"type\": \"ParkourArea\", \"FirstPointGroup\": \"#g0/AreaPointGroup\",\n",
        area.skip ? "    \"Skip\": true,\n" : "", "    \"links\": [",
        linkRefs, "],\n", "    \"surfaces\": [\"#surface/NavMeshSurface\"]},\n",
        "   {\"type\": \"AreaEditorObject\"}\n  ],\n  \"children\": [\n",
        "   {\"id\": \"surface\", \"name\": \"Surface\", \"components\": [\n",
        "    {\"type\": \"NavMeshSurface\", \"center\": ", Vec(center), ", \"size\": ", Vec(size),
        ", \"layerMask\": ", layerMask,
        ",\n     \"agentRadius\": 0.25, \"agentHeight\": 1.8, \"stepHeight\": 0.45, \"maxSlope\": 45, "
        "\"cellSize\": 0.15}]},\n",
        "   {\"name\": \"", ParkourArea::AreaPointGroupName, "\", \"children\": [\n", groups, "\n   ]},\n",
        "   {\"name\": \"", ParkourArea::SuicideGroupName, "\", \"children\": [\n", suicides, "\n   ]},\n",
        "   {\"name\": \"Links\", \"components\": [{\"type\": \"NM_Link_Placer\"}], \"children\": [\n", links,
        "\n   ]},\n   {\"name\": \"Boosts\", \"children\": [\n", boosts, "\n   ]}\n  ]\n }\n}\n");
}

}  // namespace OruBot
