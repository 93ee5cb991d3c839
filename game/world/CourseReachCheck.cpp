#include "game/world/CourseReachCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <glm/glm.hpp>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/EndGateQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/DeadlyStreamQv.h"
#include "game/world/TrapGroundQv.h"
#include "game/world/WorldScenes.h"

namespace {

using engine::Str;

constexpr const char* kMoveConfigs = "Configs/PlayerMoveConfigs";
constexpr const char* kPlayerTemplate = "Prefabs/Player/Player";
constexpr const char* kGroundLayer = "Ground";
constexpr const char* kFinishTag = "Finish";
constexpr float kStripRise = 0.1f;  // [m] a sloped top is cut into strips rising at most this much
constexpr int kMaxStrips = 64;      // per side of one sloped top
constexpr float kTouching = 0.01f;  // [m] tops this close apart can be walked across
// [m] a top may be this far above a point and still be the floor under it: a start point or a gate
// set a little into its floor still finds it.
constexpr float kFloorSlack = 0.5f;
constexpr int kMaxReported = 6;  // unreached pieces named per scene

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
    std::optional<float> Reach(float rise) const {
        float d = speed * speed - 2 * gravity * rise;
        if (d < 0) return std::nullopt;
        return runSpeed * (speed + std::sqrt(d)) / gravity + radius;
    }
    bool Gets(float gap, float rise) const {
        if (gap <= kTouching && rise <= stepHeight) return true;
        std::optional<float> reach = Reach(rise);
        return reach && gap <= *reach;
    }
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
};

// Grows the rectangle over a point's x/z and raises the top to it.
void Include(Top& t, const glm::vec3& p) {
    t.minX = std::min(t.minX, p.x), t.maxX = std::max(t.maxX, p.x);
    t.minZ = std::min(t.minZ, p.z), t.maxZ = std::max(t.maxZ, p.z);
    t.y = std::max(t.y, p.y);
}

// The highest point of `points` over their x/z bounds.
Top Bounds(size_t piece, std::initializer_list<glm::vec3> points) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    Top t{piece, kHuge, -kHuge, kHuge, -kHuge, -kHuge};
    for (const glm::vec3& p : points) Include(t, p);
    return t;
}

// Edge-to-edge distance over x/z; 0 when the rectangles overlap or touch.
float Gap(const Top& a, const Top& b) {
    float dx = std::max({0.0f, a.minX - b.maxX, b.minX - a.maxX});
    float dz = std::max({0.0f, a.minZ - b.maxZ, b.minZ - a.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The face of a box whose outward normal points most upward, cut into strips of at most
// kStripRise of rise along each of its sides.
void AddBoxTops(const engine::Collider& c, const glm::vec3& half, size_t piece, std::vector<Top>& out) {
    const glm::mat4& m = c.GetTransform().LocalToWorld();
    glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    int axis = 1;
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
    auto at = [&](float u, float v) {
        glm::vec3 local = c.Center();
        local[axis] += sign * half[axis];
        local[b] += (2 * u - 1) * half[b];
        local[d] += (2 * v - 1) * half[d];
        return glm::vec3(m * glm::vec4(local, 1));
    };
    auto strips = [](float rise) {
        return std::clamp(static_cast<int>(std::ceil(std::abs(rise) / kStripRise)), 1, kMaxStrips);
    };
    glm::vec3 origin = at(0, 0);
    int nu = strips(at(1, 0).y - origin.y), nv = strips(at(0, 1).y - origin.y);
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) {
            float u0 = float(i) / nu, u1 = float(i + 1) / nu, v0 = float(j) / nv, v1 = float(j + 1) / nv;
            out.push_back(Bounds(piece, {at(u0, v0), at(u1, v0), at(u0, v1), at(u1, v1)}));
        }
    }
}

// The tops of one collider: level rectangles, several for a sloped box, the bounds for the rest.
void AddTops(const engine::Collider& c, size_t piece, std::vector<Top>& out) {
    engine::ShapeDesc shape;
    std::string problem;
    if (!c.Describe(shape, problem)) return;  // the physics world reports unusable shapes itself
    const engine::Transform& t = c.GetTransform();
    auto world = [&](const glm::vec3& local) { return t.TransformPoint(c.Center() + local); };
    glm::vec3 scale = glm::abs(t.LossyScale());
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
            end[shape.axis] = std::max(0.0f, shape.height / 2 - shape.radius);
            out.push_back(ball(world(end), world(-end)));
            break;
        }
        case engine::ShapeDesc::Kind::Mesh: {
            if (!shape.vertices || shape.vertices->empty()) break;
            Top top = Bounds(piece, {world(shape.vertices->front())});
            for (const glm::vec3& v : *shape.vertices) Include(top, world(v));
            out.push_back(top);
            break;
        }
    }
}

bool IsDeadlyFloor(const engine::GameObject& go) {
    return go.GetComponent<TrapGroundQv>() || go.GetComponent<DeadlyStreamQv>();
}

class CourseCheck {
public:
    CourseCheck(std::string scene, const Jump& jump) : scene_(std::move(scene)), jump_(jump) {}

    void Problem(const std::string& text) {
        engine::Log::Warning(Str("course reach: ", scene_, ": ", text));
        ++problems_;
    }
    int Problems() const { return problems_; }

    // Every walkable piece of the active scene.
    void Gather(int groundLayer) {
        for (engine::GameObject* root : engine::Runtime::Current().ActiveScene().roots) {
            for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
                const engine::GameObject& go = c->GetGameObject();
                if (!c->Enabled() || c->IsTrigger() || go.Layer() != groundLayer) continue;
                if (dynamic_cast<engine::CharacterController*>(c) || IsDeadlyFloor(go)) continue;
                size_t before = tops_.size();
                AddTops(*c, pieces_.size(), tops_);
                if (tops_.size() > before) pieces_.push_back(ObjectPath(go));
            }
        }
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
        while (!open.empty()) {
            const Top& from = tops_[open.front()];
            open.pop_front();
            for (size_t i = 0; i < tops_.size(); ++i) {
                if (reached_[i] || !jump_.Gets(Gap(from, tops_[i]), tops_[i].y - from.y)) continue;
                reached_[i] = true;
                open.push_back(i);
            }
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
    // Names the reachable top the piece misses by the least: the shortfall of the jump, or for a
    // rise above the apex the excess height plus the gap.
    void ReportPiece(size_t piece) {
        float bestMiss = std::numeric_limits<float>::max();
        size_t from = 0, to = 0;
        for (size_t u = 0; u < tops_.size(); ++u) {
            if (tops_[u].piece != piece) continue;
            for (size_t r = 0; r < tops_.size(); ++r) {
                if (!reached_[r]) continue;
                float gap = Gap(tops_[r], tops_[u]), rise = tops_[u].y - tops_[r].y;
                std::optional<float> reach = jump_.Reach(rise);
                float miss = reach ? gap - *reach : gap + rise - jump_.Apex();
                if (miss < bestMiss) bestMiss = miss, from = r, to = u;
            }
        }
        std::string text = Str('"', pieces_[piece], '"');
        if (bestMiss == std::numeric_limits<float>::max()) {
            Problem(text + " cannot be reached");
            return;
        }
        float gap = Gap(tops_[from], tops_[to]), rise = tops_[to].y - tops_[from].y;
        std::optional<float> reach = jump_.Reach(rise);
        text += Str(" is ", Num(gap), " m from the nearest reachable ground (\"", PieceOf(from), "\", rise ",
                    Num(rise), "); ");
        if (reach) {
            text += Str("the reach there is ", Num(*reach), " m (capsule radius included)");
        } else {
            text += Str("a jump rises at most ", Num(jump_.Apex()), " m");
        }
        Problem(text);
    }

    std::string scene_;
    Jump jump_;
    int problems_ = 0;
    std::vector<std::string> pieces_;  // object paths, one per walkable collider
    std::vector<Top> tops_;
    std::vector<bool> reached_;       // per top
    std::vector<bool> pieceReached_;  // per piece
};

// The jump from the move tuning and the player template's controller; none (with the reason
// in `problem`) when either is missing or unusable.
std::optional<Jump> LoadJump(std::string& problem) {
    auto configs = engine::Resources::Load<PlayerMoveConfigsQv>(kMoveConfigs);
    auto player = engine::Resources::Load<engine::Template>(kPlayerTemplate);
    engine::CharacterController controller;
    if (!configs) {
        problem = Str(kMoveConfigs, " is missing");
    } else if (!player || !player->ReadRootComponent(controller)) {
        problem = Str(kPlayerTemplate, " has no CharacterController on its root");
    } else if (!(configs->Gravity > 0) || !(configs->NormalJumpForce > 0) || !(configs->BaseMoveSpeed > 0)) {
        problem = Str(kMoveConfigs, ": Gravity, NormalJumpForce and BaseMoveSpeed must be above 0");
    } else {
        return Jump{configs->NormalJumpForce, configs->Gravity, configs->BaseMoveSpeed,
                    controller.StepOffset(), controller.Radius()};
    }
    return std::nullopt;
}

void CheckBuiltCourse(CourseCheck& check) {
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
    check.Gather(ground);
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
    std::optional<Jump> jump = LoadJump(problem);
    CourseCheck check(sceneName, jump.value_or(Jump{}));
    if (!jump) {
        check.Problem(problem);
        return check.Problems();
    }
    if (!WithBuiltScene(sceneName, [&] { CheckBuiltCourse(check); }))
        check.Problem(Str("the scene Scenes/", sceneName, " cannot be built"));
    return check.Problems();
}

void RunCourseReachChecks() {
    if (!engine::Runtime::Exists()) return;
    for (const std::string& scene : WorldSceneNames()) CheckCourseReach(scene);
}
