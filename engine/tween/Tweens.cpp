/*
 * Turns calls such as Move, To or DelayedCall into playing tweens. A public method calls a helper,
 * which makes a core in the tween pool and fills in its fields; Start then cleans the duration and
 * hands the core to the current TweenManager, which gives back the handle. Sequences go to the
 * manager without Start. The code keeps no state of its own: the control methods at the end
 * forward to the same manager, looked up afresh on each call.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// A duration that is not above zero, NaN included, becomes 0: -2 gives 0, while 0.3 stays 0.3. The
// helpers fill in the core's fields first, so the manager receives it complete.
Tween Start(std::shared_ptr<TweenCore> core, float duration) {
    core->duration = duration > 0 ? duration : 0;
    return TweenManager::Current().Add(std::move(core));
}

// Only stores the getter, so a value written between this call and the tween's start still counts
// as the starting point. With relative set, `to` is added to that start: a getter giving 3 and a
// `to` of 5 end at 8.
template <class T, class Get, class Set>
Tween MakeValue(Get getter, Set setter, T end, float duration) {
    auto t = MakeTween<ValueTween<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = end;
    return Start(t, duration);
}

// Leaves the getter empty, which makes ValueTween::Startup begin at `from`. With incremental loops
// from 2 to 5, the second pass runs from 5 to 8.
template <class T, class Set>
Tween MakeFromTo(T from, T to, float duration, Set setter) {
    auto t = MakeTween<ValueTween<T>>();
    t->from = from;
    t->setter = std::move(setter);
    t->to = to;
    return Start(t, duration);
}

// A vector tween on a transform property, tied to the transform's life. The accessors are plain
// functions, so each lambda (two pointers) sits inside its std::function: no heap per tween.
Tween TransformVec(Transform& tr, glm::vec3 to, float duration, glm::vec3 (*get)(const Transform&),
                   void (*set)(Transform&, const glm::vec3&)) {
    auto t = MakeTween<ValueTween<glm::vec3>>();
    Transform* p = &tr;
    t->getter = [p, get] { return get(*p); };
    t->setter = [p, set](glm::vec3 v) { set(*p, v); };
    t->to = to;
    // The lambdas hold a raw pointer that keeps nothing alive, so the life token has to go with
    // it; without it the tween would have no tie to the transform's lifetime. The target is what
    // KillTarget looks for.
    t->target = p;
    t->targetLife = tr.Life();
    return Start(t, duration);
}

// One of euler and q must be non-null: q wins when given, otherwise euler is dereferenced. The
// value is copied into the tween before returning, so callers can pass the address of their own
// parameters. The mode is stored for Euler angles only.
Tween RotateImpl(Transform& tr, bool local, const glm::vec3* euler, const glm::quat* q, float duration,
                 RotateMode mode) {
    auto t = MakeTween<RotateTween>(tr, local);
    if (q) {
        t->useQuat = true;
        t->quatTarget = *q;
    } else {
        t->euler = *euler;
        t->mode = mode;
    }
    return Start(t, duration);
}

Tween JumpImpl(Transform& tr, bool local, glm::vec3 to, float power, int numJumps, float duration) {
    auto t = MakeTween<JumpTween>(tr, local);
    t->end = to;
    t->power = power;
    t->numJumps = numJumps;
    return Start(t, duration);
}

// The waypoints are taken by value and moved at each step from the public method to the tween, so
// the points themselves are not copied on the way.
Tween PathImpl(Transform& tr, bool local, std::vector<glm::vec3> waypoints, float duration, PathType type,
               int resolution, float lookAhead) {
    auto t = MakeTween<PathTween>(tr, local);
    t->waypoints = std::move(waypoints);
    t->type = type;
    t->resolution = resolution;
    t->lookAhead = lookAhead;
    return Start(t, duration);
}

// One tween class serves position, scale and rotation. The kind is fixed at construction and
// decides how the punch vector is read, in degrees for a rotation.
Tween PunchImpl(Transform& tr, PunchTween::Kind kind, glm::vec3 punch, float duration, int vibrato,
                float elasticity) {
    auto t = MakeTween<PunchTween>(tr, kind);
    t->punch = punch;
    t->vibrato = vibrato;
    t->elasticity = elasticity;
    return Start(t, duration);
}

// Does nothing on its own; the call is its completion callback.
class DelayTween final : public TweenCore {
protected:
    void Apply(float, int, bool, float) override {}
};

}  // namespace

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<glm::vec2()> g, std::function<void(glm::vec2)> s, glm::vec2 end, float d) {
    return MakeValue<glm::vec2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<glm::vec3()> g, std::function<void(glm::vec3)> s, glm::vec3 end, float d) {
    return MakeValue<glm::vec3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<glm::vec4()> g, std::function<void(glm::vec4)> s, glm::vec4 end, float d) {
    return MakeValue<glm::vec4>(std::move(g), std::move(s), end, d);
}
// T selects the quaternion versions in tweenmath. A relative end is start * end, normalised, so
// the extra turn is about the start's own axes, and a speed-based duration is worked out from the
// angle in degrees.
Tween Tweens::To(std::function<glm::quat()> g, std::function<void(glm::quat)> s, glm::quat end, float d) {
    return MakeValue<glm::quat>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d);
}
Tween Tweens::Value(float from, float to, float d, std::function<void(float)> s) {
    return MakeFromTo<float>(from, to, d, std::move(s));
}
Tween Tweens::Value(glm::vec3 from, glm::vec3 to, float d, std::function<void(glm::vec3)> s) {
    return MakeFromTo<glm::vec3>(from, to, d, std::move(s));
}
Tween Tweens::Value(Color from, Color to, float d, std::function<void(Color)> s) {
    return MakeFromTo<Color>(from, to, d, std::move(s));
}

// The lambdas capture nothing, which lets them convert to the plain function pointers TransformVec
// takes. A capture here would not compile.
Tween Tweens::Move(Transform& t, glm::vec3 to, float d) {
    return TransformVec(
        t, to, d, [](const Transform& x) { return x.Position(); },
        [](Transform& x, const glm::vec3& v) { x.SetPosition(v); });
}
Tween Tweens::LocalMove(Transform& t, glm::vec3 to, float d) {
    return TransformVec(
        t, to, d, [](const Transform& x) { return x.LocalPosition(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalPosition(v); });
}
Tween Tweens::Scale(Transform& t, glm::vec3 to, float d) {
    return TransformVec(
        t, to, d, [](const Transform& x) { return x.LocalScale(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalScale(v); });
}
Tween Tweens::Scale(Transform& t, float to, float d) {
    return Scale(t, glm::vec3(to), d);
}
Tween Tweens::Rotate(Transform& t, glm::vec3 e, float d, RotateMode m) {
    return RotateImpl(t, false, &e, nullptr, d, m);
}
Tween Tweens::LocalRotate(Transform& t, glm::vec3 e, float d, RotateMode m) {
    return RotateImpl(t, true, &e, nullptr, d, m);
}
// The mode only fills the parameter; RotateImpl ignores it when a quaternion is given.
Tween Tweens::Rotate(Transform& t, glm::quat q, float d) {
    return RotateImpl(t, false, nullptr, &q, d, RotateMode::Shortest);
}
Tween Tweens::LocalRotate(Transform& t, glm::quat q, float d) {
    return RotateImpl(t, true, nullptr, &q, d, RotateMode::Shortest);
}
Tween Tweens::Jump(Transform& t, glm::vec3 to, float power, int n, float d) {
    return JumpImpl(t, false, to, power, n, d);
}
Tween Tweens::LocalJump(Transform& t, glm::vec3 to, float power, int n, float d) {
    return JumpImpl(t, true, to, power, n, d);
}
Tween Tweens::Path(Transform& t, std::vector<glm::vec3> w, float d, PathType type, int res, float look) {
    return PathImpl(t, false, std::move(w), d, type, res, look);
}
Tween Tweens::LocalPath(Transform& t, std::vector<glm::vec3> w, float d, PathType type, int res, float look) {
    return PathImpl(t, true, std::move(w), d, type, res, look);
}
Tween Tweens::ShakePosition(Transform& tr, float d, glm::vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    auto t = MakeTween<ShakeTween>(tr);
    t->strength = strength;
    t->vibrato = vibrato;
    t->randomness = randomness;
    t->snapping = snapping;
    t->fadeOut = fadeOut;
    // The shake gets its own ease, so that the default ease does not bend its timing.
    t->ease = Ease::Linear;
    return Start(t, d);
}
Tween Tweens::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(t, d, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}
Tween Tweens::PunchPosition(Transform& t, glm::vec3 p, float d, int v, float e) {
    return PunchImpl(t, PunchTween::Kind::Position, p, d, v, e);
}
Tween Tweens::PunchScale(Transform& t, glm::vec3 p, float d, int v, float e) {
    return PunchImpl(t, PunchTween::Kind::Scale, p, d, v, e);
}
Tween Tweens::PunchRotation(Transform& t, glm::vec3 p, float d, int v, float e) {
    return PunchImpl(t, PunchTween::Kind::Rotation, p, d, v, e);
}

// A tween with no value to animate: its duration is the wait and its completion callback is the
// call. A negative wait becomes 0 in Start. The flag picks the clock, Real when the time scale is
// ignored and Game otherwise.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    auto t = MakeTween<DelayTween>();
    t->onComplete = std::move(fn);
    t->ease = Ease::Linear;
    t->update = ignoreTimeScale ? TweenUpdate::Real : TweenUpdate::Game;
    return Start(t, seconds);
}

// There is no duration to clean here, so the core goes straight to the manager. The Sequence is
// built from the pointer inside the returned handle, so both refer to the same core.
Sequence Tweens::NewSequence() {
    auto s = MakeTween<SequenceCore>();
    Tween h = TweenManager::Current().Add(s);
    return Sequence(h.Shared());
}

int Tweens::Kill(const TweenId& id, bool complete) {
    return TweenManager::Current().Kill(id, complete);
}
// TransformVec records the transform's own address as the target, so pass that pointer and not the
// one of its game object.
int Tweens::KillTarget(const void* target, bool complete) {
    return TweenManager::Current().KillTarget(target, complete);
}
int Tweens::KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
int Tweens::Pause(const TweenId& id) {
    return TweenManager::Current().Pause(id);
}
int Tweens::Play(const TweenId& id) {
    return TweenManager::Current().Play(id);
}
int Tweens::Complete(const TweenId& id) {
    return TweenManager::Current().Complete(id);
}
bool Tweens::IsTweening(const TweenId& id) {
    return TweenManager::Current().IsTweening(id);
}
void Tweens::SetDefaultEase(Ease ease) {
    TweenManager::Current().SetDefaultEase(ease);
}
Ease Tweens::DefaultEase() {
    return TweenManager::Current().DefaultEase();
}

}  // namespace engine
