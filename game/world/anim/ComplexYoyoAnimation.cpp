/*
 * Plays a path fixed in Awake, before Play moves the object, so replaying starts from the same
 * savePath[0] and does not drift.
 */
#include "game/world/anim/ComplexYoyoAnimation.h"

#include "engine/core/Transform.h"

namespace KeloExtension::Animation {

void ComplexYoyoAnimation::Awake() {
    savePath = MovePath(GetTransform().LocalPosition(), distance, axis, pivot, reverse);
    hasSavePath = true;
}

void ComplexYoyoAnimation::Play() {
    GetTransform().SetLocalPosition(savePath[0]);
    Run(savePath, {TimeDo1(), TimeStay1()}, {TimeDo2(), TimeStay2()});
}

}  // namespace KeloExtension::Animation
