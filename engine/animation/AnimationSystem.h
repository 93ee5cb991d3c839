#pragma once

#include <vector>

#include "engine/core/Registry.h"

namespace engine {

class Animator;
class Runtime;

// The runtime's animators (a service of the animation module); advances the live ones (they
// join in OnEnable, leave in OnDisable) at frame stage 7 by the game-time step, in creation order.
class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Update(float dt);

private:
    Runtime& runtime_;
    Registry<Animator> animators_;
    int hook_ = 0;
};

}  // namespace engine
