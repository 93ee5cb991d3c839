/*
 * Works out the path from the local position saved in Awake, not the current one, then hands it to
 * the base's loop, so a restart in mid-path does not drift.
 */
#include "game/world/anim/YoYoAnimation.h"

#include "engine/core/Transform.h"

namespace KeloExtension::Animation {

void YoYoAnimation::Awake() {
    root = GetTransform().LocalPosition();
}

std::array<glm::vec3, 2> YoYoAnimation::GetMovePath() const {
    return MovePath(root, distance, axis, pivot, reverse);
}

void YoYoAnimation::Play() {
    GetTransform().SetLocalPosition(root);
    std::array<glm::vec3, 2> path = GetMovePath();
    GetTransform().SetLocalPosition(path[0]);
    Run(path, {timeDo1, timeStay1}, {timeDo2, timeStay2});
}

}  // namespace KeloExtension::Animation
