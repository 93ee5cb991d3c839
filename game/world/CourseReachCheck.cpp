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
#include "game/world/CourseGeometry.h"
#include "game/world/DeadlyStreamQv.h"
#include "game/world/TrapGroundQv.h"
#include "game/world/WorldScenes.h"

namespace {

using engine::Str;

constexpr const char* kGroundLayer = "Ground";
constexpr const char* kFinishTag = "Finish";
// [m] a top may be this far above a point and still be the floor under it: a start point or a gate
// set a little into its floor still finds it.
constexpr float kFloorSlack = 0.5f;
constexpr int kMaxReported = 6;  // unreached pieces named per scene

using Jump = CourseJump;
using Top = CourseTop;
float Gap(const Top& a, const Top& b) {
    return TopGap(a, b);
}
void AddTops(const engine::Collider& c, size_t piece, std::vector<Top>& out) {
    AddWalkableTops(c, piece, out);
}
std::optional<Jump> LoadJump(std::string& problem) {
    return LoadCourseJump(problem);
}

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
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
