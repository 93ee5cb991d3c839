/*
 * Plays an animator controller on the transforms of one object. Reset builds parameter values and
 * per-layer playback state from the controller; Advance then moves each layer's normalised time,
 * gathers clip events, starts or finishes transitions, writes the blended pose and finally
 * delivers the events. The setters, Play and CrossFade only change that stored state, so their
 * effect on the pose appears at the next Advance. Parameters and states are looked up by name hash
 * from outside, but by index inside, so the runtime lists must keep the controller's order.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Yields 0 for a missing or empty clip; StateLength turns that into a usable divisor.
double ClipSeconds(const AnimationClip* clip) {
    return clip && clip->length > 0 ? clip->length : 0;
}

// Playback time inside a clip for a normalised time.
float ClipTime(const AnimationClip& clip, double norm) {
    if (clip.length <= 0) return 0;
    // A looping clip keeps only the fraction: with a length of 4 s, a norm of 2.25 gives 1 s, and
    // -0.25 wraps to 3 s. Other clips hold their first or last moment.
    double n = clip.loop ? norm - std::floor(norm) : std::clamp(norm, 0.0, 1.0);
    return static_cast<float>(n * clip.length);
}

// True when the exit time lies in (prev, now] (looping states below 1: any pass's exit point).
bool ExitReached(double prev, double now, float exitTime, bool loop) {
    // Without a loop the test stays true once the exit time is passed, so a transition whose
    // conditions hold only later can still start.
    if (!loop || exitTime >= 1) return now >= exitTime;
    // Compares how many exit points lie behind each time. With exitTime 0.75, going from 1.7 to
    // 1.8 gives floor(1.05) = 1 against floor(0.95) = 0, so the second pass's exit point was
    // crossed.
    return std::floor(now - exitTime) > std::floor(prev - exitTime) || (prev < exitTime && now >= exitTime);
}

// Searches breadth first, so a match nearer the root wins over a deeper one. The root itself is
// not tested.
Transform* FindByName(Transform& root, std::string_view name) {
    std::deque<Transform*> open(root.Children().begin(), root.Children().end());
    while (!open.empty()) {
        Transform* t = open.front();
        open.pop_front();
        if (t->GetGameObject().Name() == name) return t;
        open.insert(open.end(), t->Children().begin(), t->Children().end());
    }
    return nullptr;
}

}  // namespace

void Animator::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("controller", controller);
    v("speed", speed);
}

void Animator::Awake() {
    Reset();
}

void Animator::OnEnable() {
    if (auto* system = GetGameObject().GetRuntime().Get<AnimationSystem>()) system->Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = GetGameObject().GetRuntime().Get<AnimationSystem>()) system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    // Bindings are keyed by clip address, so those made for the previous controller's clips must
    // not outlive the switch.
    bindings_.clear();
    Reset();
}

// Restores default parameter values, default states and layer weights, dropping any playback in
// progress. With no controller both lists stay empty.
void Animator::Reset() {
    params_.clear();
    layers_.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) {
        // Conditions, speeds and blends refer to parameters by position, so the order here must
        // match the controller's.
        params_.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const auto& l : controller->layers) {
        LayerState s;
        s.current = l.defaultIndex;
        s.weight = l.weight;
        layers_.push_back(s);
    }
}

// --- parameters -------------------------------------------------------------------------------

Animator::Param* Animator::FindParam(int hash, const char* what) {
    for (Param& p : params_) {
        if (p.hash == hash) return &p;
    }
    Log::WarningOnce(Str("animator-param:", hash), Str("Animator on '", GetGameObject().Name(),
                                                       "': no parameter with hash ", hash, " (", what, ")"));
    return nullptr;
}

// The getters' lookup: unlike the overload used by the setters it logs nothing, and an unknown
// hash reads as 0 or false.
const Animator::Param* Animator::FindParam(int hash) const {
    for (const Param& p : params_) {
        if (p.hash == hash) return &p;
    }
    return nullptr;
}

void Animator::SetFloat(int hash, float value) {
    if (Param* p = FindParam(hash, "SetFloat")) p->f = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Param* p = FindParam(hash, "SetInteger")) p->i = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Param* p = FindParam(hash, "SetBool")) p->b = value;
}
// A trigger shares the bool slot and stays set across frames until a transition that tests it is
// taken or ResetTrigger clears it.
void Animator::SetTrigger(int hash) {
    if (Param* p = FindParam(hash, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int hash) {
    if (Param* p = FindParam(hash, "ResetTrigger")) p->b = false;
}
float Animator::GetFloat(int hash) const {
    const Param* p = FindParam(hash);
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(int hash) const {
    const Param* p = FindParam(hash);
    return p ? p->i : 0;
}
bool Animator::GetBool(int hash) const {
    const Param* p = FindParam(hash);
    return p && p->b;
}

// --- states -----------------------------------------------------------------------------------

const AnimatorStateDef* Animator::State(int layer, int index) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers.size())) return nullptr;
    const auto& states = controller->layers[layer].states;
    return index >= 0 && index < static_cast<int>(states.size()) ? &states[index] : nullptr;
}

// The parameter multiplies the state's own speed rather than replacing it: speed 2 with a
// parameter of 0.5 plays at 1.
float Animator::StateSpeed(const AnimatorStateDef& s) const {
    float k = s.speed;
    if (s.speedParameterIndex >= 0 && s.speedParameterIndex < static_cast<int>(params_.size())) {
        k *= params_[s.speedParameterIndex].f;
    }
    return k;
}

// A negative layer means the first layer that has the state; just that one layer is changed.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    for (int li = 0; li < LayerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        int idx = controller->FindState(li, stateHash);
        if (idx < 0) continue;
        LayerState& L = layers_[li];
        L.current = idx;
        L.norm = normalizedTime;
        // Abandons a cross-fade in progress, so the new state shows at full strength at once.
        L.next = -1;
        // Marks the state as freshly entered, which lets events at time 0 fire on the next
        // Advance.
        L.entered = false;
        return;
    }
    Log::WarningOnce(Str("animator-state:", stateHash),
                     Str("Animator on '", GetGameObject().Name(), "': no state with hash ", stateHash));
}

void Animator::CrossFade(int stateHash, float seconds, int layer, float normalizedTime) {
    if (seconds <= 0) {
        Play(stateHash, layer, normalizedTime);
        return;
    }
    for (int li = 0; li < LayerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        int idx = controller->FindState(li, stateHash);
        if (idx < 0) continue;
        // The current state remains the source of the fade. If another fade was running, its
        // target is replaced and the blend starts again from 0.
        StartTransition(li, idx, seconds, normalizedTime);
        return;
    }
    Log::WarningOnce(Str("animator-state:", stateHash),
                     Str("Animator on '", GetGameObject().Name(), "': no state with hash ", stateHash));
}

AnimatorStateInfo Animator::Info(int layer, int index, double norm) const {
    AnimatorStateInfo info;
    const AnimatorStateDef* s = State(layer, index);
    if (!s) return info;
    info.nameHash = s->nameHash;
    BlendPick pick = Pick(*s);
    info.length = pick.a || pick.b ? static_cast<float>(StateLength(*s)) : 0.0f;
    info.normalizedTime = static_cast<float>(norm);
    info.speed = StateSpeed(*s);
    info.loop = pick.a && pick.a->loop;
    return info;
}

// Chooses what a state plays: a single clip in `a`, or two neighbouring motions with `f` as the
// share of `b`. The motions must be sorted by ascending threshold. Values beyond either end use
// the end motion alone.
Animator::BlendPick Animator::Pick(const AnimatorStateDef& s) const {
    BlendPick pick;
    if (s.motions.empty()) {
        pick.a = s.clip.get();
        return pick;
    }
    float x = s.blendParameterIndex >= 0 && s.blendParameterIndex < static_cast<int>(params_.size())
                  ? params_[s.blendParameterIndex].f
                  : 0.0f;
    const auto& m = s.motions;
    if (x <= m.front().threshold || m.size() == 1) {
        pick.a = m.front().clip.get();
        return pick;
    }
    if (x >= m.back().threshold) {
        pick.a = m.back().clip.get();
        return pick;
    }
    // Finds the segment holding x; the bound on i keeps m[i + 1] valid. For thresholds 0, 2, 6 and
    // x = 3, i stops at 1 and f is (3 - 2) / 4 = 0.25.
    size_t i = 0;
    while (i + 2 < m.size() && x >= m[i + 1].threshold) ++i;
    float span = m[i + 1].threshold - m[i].threshold;
    pick.a = m[i].clip.get();
    pick.b = m[i + 1].clip.get();
    pick.f = span > 0 ? (x - m[i].threshold) / span : 0.0f;
    return pick;
}

double Animator::StateLength(const AnimatorStateDef& s) const {
    BlendPick pick = Pick(s);
    double la = ClipSeconds(pick.a), lb = ClipSeconds(pick.b);
    // Blending the length as well keeps both clips in step: 1 s and 2 s at f = 0.25 last 1.25 s.
    // Advance divides by the result, so it must never be 0.
    double len = pick.b ? la + (lb - la) * pick.f : la;
    return len > 1e-6 ? len : 1.0;  // a state without a clip counts seconds
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, layers_[layer].current, layers_[layer].norm);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount() || layers_[layer].next < 0) return {};
    return Info(layer, layers_[layer].next, layers_[layer].nextNorm);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].next >= 0;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The weight of layer 0 can be stored and read back, but WritePose applies that layer in full
    // regardless.
    if (layer >= 0 && layer < LayerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller && controller->FindState(layer, stateHash) >= 0;
}

// --- transitions ------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
    // Conditions are joined by "and", so an empty list holds. A condition with an invalid
    // parameter index blocks its transition.
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex < 0 || c.parameterIndex >= static_cast<int>(params_.size())) return false;
        const Param& p = params_[c.parameterIndex];
        float value = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                // Serves bools and triggers alike, since both live in the same slot.
                ok = p.b;
                break;
            case ConditionMode::IfNot:
                ok = !p.b;
                break;
            case ConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case ConditionMode::Less:
                ok = value < c.threshold;
                break;
            case ConditionMode::Equals:
                // Integer comparison against the rounded threshold, so 2.6 is matched by 3.
                ok = p.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEqual:
                ok = p.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Call only for a transition whose ConditionsHold succeeded: that check has already bounded the
// indices. Parameters are shared by the layers, so a trigger used up by one layer is no longer set
// when later layers are checked in the same frame.
void Animator::ConsumeTriggers(const AnimatorTransitionDef& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex >= 0 && params_[c.parameterIndex].type == AnimatorParameterType::Trigger) {
            params_[c.parameterIndex].b = false;
        }
    }
}

// The first transition that passes wins: any-state transitions in list order, then those of the
// current state. Triggers are consumed only for the winner, so a failed candidate leaves them set.
bool Animator::CheckTransitions(int li, double prevNorm, double norm) {
    const AnimatorLayerDef& layer = controller->layers[li];
    LayerState& L = layers_[li];
    const AnimatorStateDef* current = State(li, L.current);
    const AnimationClip* main = current ? Pick(*current).a : nullptr;
    bool loop = main && main->loop;
    auto passes = [&](const AnimatorTransitionDef& t) {
        if (t.target < 0) return false;
        if (t.hasExitTime && !ExitReached(prevNorm, norm, t.exitTime, loop)) return false;
        return ConditionsHold(t);
    };
    for (const auto& t : layer.anyStateTransitions) {
        // Without this test an any-state transition whose condition stays true would restart its
        // own target again and again.
        if (!t.canTransitionToSelf && (t.target == L.current || t.target == L.next)) continue;
        if (passes(t)) {
            ConsumeTriggers(t);
            StartTransition(li, t.target, t.duration, t.offset);
            return true;
        }
    }
    if (!current) return false;
    for (const auto& t : current->transitions) {
        if (passes(t)) {
            ConsumeTriggers(t);
            StartTransition(li, t.target, t.duration, t.offset);
            return true;
        }
    }
    return false;
}

void Animator::StartTransition(int li, int target, float duration, float offset) {
    LayerState& L = layers_[li];
    // A transition without duration switches at once, which also avoids a fade with nothing to
    // divide by.
    if (duration <= 0) {
        L.current = target;
        L.norm = offset;
        L.next = -1;
        L.entered = false;
        return;
    }
    // A `next` of 0 or more is what marks a fade as running; `current` keeps playing beneath it
    // until Advance swaps them.
    L.next = target;
    L.nextNorm = offset;
    L.blend = 0;
    L.blendDuration = duration;
    L.nextEntered = false;
}

// --- playback ---------------------------------------------------------------------------------

void Animator::CollectEvents(const AnimationClip* clip, double prev, double now, bool first) {
    if (!clip || clip->events.empty()) return;
    const double len = clip->length;
    auto fire = [&](double a, double b) {
        for (const ClipEvent& e : clip->events) {
            if (e.time > a && e.time <= b) pendingEvents_.push_back(e.name);
        }
    };
    if (len <= 0) {
        // A clip of zero length has no time to pass, so its events at 0 fire once, on entry.
        if (first) fire(-1, 0);
        return;
    }
    if (!clip->loop) {
        double a = first ? -1.0 : prev;
        double b = std::min(now, len);
        if (b > a) fire(a, b);
        return;
    }
    // Looping playback that stands still or runs backwards raises no events.
    if (now <= prev && !first) return;
    double pass = std::floor(std::max(0.0, prev) / len);
    double a = first ? -1.0 : prev - pass * len;
    // Walks the passes one by one. For a 2 s clip going from 1.5 to 4.5, the intervals are (1.5,
    // 2], then the whole second pass, then the third up to 0.5. The guard limits one step to 64
    // passes.
    for (int guard = 0; guard < 64; ++guard, pass += 1) {
        double b = std::min(now - pass * len, len);
        fire(a, b);
        if (now - pass * len < len) break;
        a = -1;  // the next pass begins: its events at 0 fire now
    }
}

void Animator::StateEvents(const AnimatorStateDef& s, double prevNorm, double norm, bool first) {
    BlendPick pick = Pick(s);
    // Only the clip with the larger share raises events, so a blend of two walks does not report
    // each step twice. An even split goes to the first clip.
    const AnimationClip* clip = pick.b && pick.f > 0.5f ? pick.b : pick.a;
    double len = ClipSeconds(clip);
    if (!clip) return;
    CollectEvents(clip, prevNorm * len, norm * len, first);
}

void Animator::Advance(float dt) {
    // The layer state and the controller are indexed side by side, so nothing plays while their
    // layer counts differ.
    if (!controller || layers_.size() != controller->layers.size()) return;
    // The animator's speed scales fades as well as clips: at speed 2 a fade of 0.4 s takes 0.2 s.
    // State speeds affect only the states' own time.
    dt *= speed;
    for (int li = 0; li < LayerCount(); ++li) {
        LayerState& L = layers_[li];
        const AnimatorStateDef* s = State(li, L.current);
        if (!s) continue;
        double prev = L.norm;
        // Time is counted in state lengths: a step of 0.1 s at speed 2 in a 4 s state adds 0.05.
        L.norm += dt * StateSpeed(*s) / StateLength(*s);
        StateEvents(*s, prev, L.norm, !L.entered);
        L.entered = true;
        if (L.next >= 0) {
            const AnimatorStateDef* n = State(li, L.next);
            double prevNext = L.nextNorm;
            if (n) {
                L.nextNorm += dt * StateSpeed(*n) / StateLength(*n);
                StateEvents(*n, prevNext, L.nextNorm, !L.nextEntered);
            }
            L.nextEntered = true;
            L.blend += dt;
            if (L.blend >= L.blendDuration) {
                L.current = L.next;
                // The target carries on from the time it reached during the fade. `entered` is
                // already true here, so its events at 0 are not raised again.
                L.norm = L.nextNorm;
                L.next = -1;
            }
        } else {
            // Transitions are checked only when no fade is running, so conditions cannot interrupt
            // one; Play and CrossFade can.
            CheckTransitions(li, prev, L.norm);
        }
    }
    // The pose comes before the events, so that handlers find the transforms already at this
    // frame's pose.
    WritePose();

    if (pendingEvents_.empty()) return;
    std::vector<std::string> events;
    // Handlers may destroy this animator, so the loop runs over a local list instead of a member.
    events.swap(pendingEvents_);
    Ref<Animator> self(this);
    for (const std::string& name : events) {
        // Handlers may also add or remove components. The loop therefore works on a copy of the
        // list and checks each reference just before its call.
        std::vector<Ref<Component>> targets;
        for (auto& c : GetGameObject().Components()) targets.emplace_back(c.get());
        for (auto& c : targets) {
            if (Component* comp = c.Get()) comp->OnAnimationEvent(name);
            // Once the animator is gone, no member may be touched; events still waiting are
            // dropped.
            if (!self) return;
        }
    }
}

// Resolves a clip's curves to transforms once and caches the result. The list is rebuilt if the
// number of curves changes.
const std::vector<Ref<Transform>>& Animator::Bindings(const AnimationClip& clip) {
    auto it = bindings_.find(&clip);
    if (it != bindings_.end() && it->second.size() == clip.curves.size()) return it->second;
    std::vector<Ref<Transform>> out;
    Transform& root = GetTransform();
    for (const ClipCurve& c : clip.curves) {
        Transform* t = c.path.empty() ? &root : root.Find(c.path);
        // The search by name is a fallback for bare names only; a path with a slash must match as
        // written.
        if (!t && c.path.find('/') == std::string::npos) t = FindByName(root, c.path);
        if (!t) {
            Log::WarningOnce(
                Str("anim-bind:", clip.Path(), ":", c.path),
                Str(clip.Path(), ": no transform '", c.path, "' under '", GetGameObject().Name(), "'"));
        }
        // A missing transform is stored as null too. This keeps entry i in line with curve i and
        // spares a new search every frame.
        out.emplace_back(t);
    }
    return bindings_[&clip] = std::move(out);
}

void Animator::SampleClip(const AnimationClip& clip, double norm, std::vector<PoseSample>& out) {
    const auto& binds = Bindings(clip);
    float ct = ClipTime(clip, norm);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        Transform* t = binds[i].Get();
        if (!t) continue;
        const ClipCurve& c = clip.curves[i];
        // The member that the property does not use gets a neutral value, so SampleState can blend
        // both members without asking which one counts.
        PoseSample p{t, c.property, glm::vec3(0), glm::quat(1, 0, 0, 0)};
        if (c.property == ClipProperty::Rotation) {
            p.q = AnimationClip::SampleRotation(c, ct);
        } else {
            p.v = AnimationClip::SampleVector(c, ct);
        }
        out.push_back(p);
    }
}

namespace {

// Reads the transform's present local value, not a stored bind pose. Rotations have no vector, and
// what is returned for them goes unused.
glm::vec3 RestVector(const Transform& t, ClipProperty p) {
    return p == ClipProperty::Position ? t.LocalPosition() : t.LocalScale();
}

}  // namespace

void Animator::SampleState(const AnimatorStateDef& s, double norm, std::vector<PoseSample>& out) {
    BlendPick pick = Pick(s);
    // Marks where this state's samples begin; anything the caller already had in `out` is left
    // alone.
    const size_t base = out.size();
    if (pick.a) SampleClip(*pick.a, norm, out);
    if (!pick.b || pick.f <= 0) return;
    std::vector<PoseSample>& other = other_;
    other.clear();
    // Both clips are sampled at the same normalised time, so their phases agree: 0.5 means 0.5 s
    // in a 1 s clip and 1 s in a 2 s clip.
    SampleClip(*pick.b, norm, other);
    const float f = pick.f;
    std::vector<bool>& matched = matched_;
    matched.assign(out.size() - base, false);
    for (const PoseSample& o : other) {
        PoseSample* hit = nullptr;
        for (size_t i = base; i < out.size(); ++i) {
            if (out[i].t == o.t && out[i].p == o.p) {
                hit = &out[i];
                matched[i - base] = true;
            }
        }
        if (hit) {
            hit->v = hit->v + (o.v - hit->v) * f;
            hit->q = glm::normalize(glm::slerp(hit->q, o.q, f));
        } else {
            // Only the second clip animates this property, so it is blended in from the
            // transform's present value.
            PoseSample p = o;
            p.v = RestVector(*o.t, o.p) + (o.v - RestVector(*o.t, o.p)) * f;
            p.q = glm::normalize(glm::slerp(o.t->LocalRotation(), o.q, f));
            out.push_back(p);
            // Keeps the flags in line with `out` and stops the loop below from blending the new
            // sample a second time.
            matched.push_back(true);
        }
    }
    for (size_t i = base; i < base + matched.size() && i < out.size(); ++i) {
        if (matched[i - base]) continue;
        // Only the first clip animates this property, so it gives way to the present value by the
        // share of the second: a sample of 10 over a value of 4 at f = 0.25 becomes 8.5.
        out[i].v = out[i].v + (RestVector(*out[i].t, out[i].p) - out[i].v) * f;
        out[i].q = glm::normalize(glm::slerp(out[i].q, out[i].t->LocalRotation(), f));
    }
}

// Applies the layers in order, each over what the lower ones have just written to the transforms,
// so their order affects the result.
void Animator::WritePose() {
    std::vector<PoseSample>& a = poseA_;
    std::vector<PoseSample>& b = poseB_;
    for (int li = 0; li < LayerCount(); ++li) {
        const LayerState& L = layers_[li];
        const AnimatorStateDef* sa = State(li, L.current);
        const AnimatorStateDef* sb = L.next >= 0 ? State(li, L.next) : nullptr;
        float blend = sb && L.blendDuration > 0 ? std::clamp(L.blend / L.blendDuration, 0.0f, 1.0f) : 0.0f;
        float weight = li == 0 ? 1.0f : L.weight;
        // A layer without weight still advances, changes state and raises events; only its pose is
        // skipped.
        if (weight <= 0) continue;
        a.clear();
        b.clear();
        if (sa) SampleState(*sa, L.norm, a);
        if (sb) SampleState(*sb, L.nextNorm, b);
        std::vector<bool>& usedB = usedB_;
        usedB.assign(b.size(), false);
        auto write = [&](Transform* t, ClipProperty p, const PoseSample* pa, const PoseSample* pb) {
            if (p == ClipProperty::Rotation) {
                glm::quat rest = t->LocalRotation();
                // A property that just one side of the fade animates uses the present value for
                // the other side.
                glm::quat qa = pa ? pa->q : rest;
                glm::quat qb = pb ? pb->q : rest;
                glm::quat v = sb ? glm::slerp(qa, qb, blend) : qa;
                t->SetLocalRotation(glm::normalize(weight < 1 ? glm::slerp(rest, v, weight) : v));
                return;
            }
            glm::vec3 rest = RestVector(*t, p);
            glm::vec3 va = pa ? pa->v : rest;
            glm::vec3 vb = pb ? pb->v : rest;
            glm::vec3 v = sb ? va + (vb - va) * blend : va;
            // With a value of 2 from the lower layers, a sample of 6 and a weight of 0.25, the
            // result is 3.
            v = rest + (v - rest) * weight;
            if (p == ClipProperty::Position) {
                t->SetLocalPosition(v);
            } else {
                t->SetLocalScale(v);
            }
        };
        for (const PoseSample& pa : a) {
            const PoseSample* pb = nullptr;
            for (size_t j = 0; j < b.size(); ++j) {
                if (b[j].t == pa.t && b[j].p == pa.p) {
                    pb = &b[j];
                    usedB[j] = true;
                }
            }
            write(pa.t, pa.p, &pa, pb);
        }
        // Writes what only the next state animates; samples paired with the current state were
        // already written above.
        for (size_t j = 0; j < b.size(); ++j) {
            if (!usedB[j]) write(b[j].t, b[j].p, nullptr, &b[j]);
        }
    }
}

}  // namespace engine
