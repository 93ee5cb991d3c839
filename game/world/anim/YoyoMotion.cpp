/*
 * Moves the object between two points with a routine that starts one tween per leg and waits for
 * it to end. Run replaces a motion under way, and Stop ends the routine together with its tween.
 */
#include "game/world/anim/YoyoMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

std::array<glm::vec3, 2> MovePath(const glm::vec3& p, float distance, AnimAxis axis, AnimPivot pivot,
                                  bool reverse) {
    glm::vec3 d(0);
    d[static_cast<int>(axis)] = distance;
    glm::vec3 start = p, end = p + d;
    // With p.y = 1 and a distance of 0.2 on Y, Positive runs from 1 to 1.2, Center from 0.9 to 1.1
    // and Negative from 0.8 to 1.
    if (pivot == AnimPivot::Center) start = p - d * 0.5f, end = p + d * 0.5f;
    if (pivot == AnimPivot::Negative) start = p - d, end = p;
    return reverse ? std::array{end, start} : std::array{start, end};
}

void YoyoMotion::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("reverse", reverse);
    v("distance", distance);
    v("timeDo1", timeDo1);
    v("timeDo2", timeDo2);
    v("timeDelay", timeDelay);
    v("useStay", useStay);
    v("timeStay1", timeStay1);
    v("timeStay2", timeStay2);
    v("ease", ease);
    v("axis", axis);
    v("pivot", pivot);
    v("alwayUpdate", alwayUpdate);
}

void YoyoMotion::OnDestroy() {
    playingTween.Kill();
}

void YoyoMotion::Stop() {
    playingTween.Kill();
    // Killing the tween is not enough: MoveTo would take it for a finished leg and Loop would
    // start the next one.
    StopAllRoutines();
}

void YoyoMotion::Run(std::array<glm::vec3, 2> path, Leg toEnd, Leg toStart) {
    Stop();
    // On an inactive object the old motion is stopped and no new one starts.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(Loop(path, toEnd, toStart));
}

engine::Routine YoyoMotion::Wait(float seconds) {
    if (alwayUpdate)
        co_await engine::WaitRealSeconds{seconds};
    else
        co_await engine::WaitSeconds{seconds};
}

engine::Routine YoyoMotion::MoveTo(glm::vec3 to, float time) {
    playingTween = engine::Tweens::LocalMove(GetTransform(), to, time).SetEase(ease).SetUpdate(alwayUpdate);
    co_await engine::WaitUntil{[this] { return !playingTween.IsActive(); }};
}

engine::Routine YoyoMotion::Loop(std::array<glm::vec3, 2> path, Leg toEnd, Leg toStart) {
    co_await Wait(timeDelay);
    for (;;) {
        co_await MoveTo(path[1], toEnd.time);
        if (useStay) co_await Wait(toEnd.stay);
        co_await MoveTo(path[0], toStart.time);
        if (useStay) co_await Wait(toStart.stay);
    }
}

}  // namespace KeloExtension::Animation
