#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Creating and controlling tweens of the current runtime. Every tween starts playing at once,
// on game time, with the default ease, one pass; change that with the handle's setters in the
// same frame. Durations are seconds (or a speed with SetSpeedBased). Transform shortcuts target
// the transform: they die silently with it, and KillTarget(&transform) stops them.
//
// Other modules add their own shortcuts on top of To/Value, e.g. an image's alpha:
//   Tweens::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, 0.3f)
//       .SetTarget(img).SetLink(*img);
class Tweens {
public:
    // Any value through a getter (read when the tween starts) and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                    float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                    float duration);
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                    float duration);
    static Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                    float duration);  // spherical interpolation
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    // A value from `from` to `to`, handed to `setter` every step (counters, typing text).
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter);
    static Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter);

    // Transform shortcuts (world or local space).
    static Tween Move(Transform& t, glm::vec3 to, float duration);
    static Tween LocalMove(Transform& t, glm::vec3 to, float duration);
    static Tween Rotate(Transform& t, glm::vec3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform& t, glm::quat to, float duration);
    static Tween LocalRotate(Transform& t, glm::quat to, float duration);
    static Tween Scale(Transform& t, glm::vec3 to, float duration);  // local scale
    static Tween Scale(Transform& t, float to, float duration);
    // Hops to `to` with `power` metres of height per hop.
    static Tween Jump(Transform& t, glm::vec3 to, float power, int numJumps, float duration);
    static Tween LocalJump(Transform& t, glm::vec3 to, float power, int numJumps, float duration);
    static Tween Path(Transform& t, std::vector<glm::vec3> waypoints, float duration,
                      PathType type = PathType::Linear, int resolution = 10, float lookAhead = 0);
    static Tween LocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration,
                           PathType type = PathType::Linear, int resolution = 10, float lookAhead = 0);
    // Shakes the local position (randomness in degrees); the shake returns to the start.
    static Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& t, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                               float elasticity = 1);

    // Calls `fn` once after `seconds`: real time by default (it runs while the game is paused),
    // game time with ignoreTimeScale false. Kill() cancels it; Complete() calls it now.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);
    static Sequence NewSequence();

    // Control by id or target; each returns how many tweens it touched.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    static int Complete(const TweenId& id);
    static bool IsTweening(const TweenId& id);

    // The ease of tweens created without one (OutQuad unless changed); per runtime.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
};

}  // namespace engine
