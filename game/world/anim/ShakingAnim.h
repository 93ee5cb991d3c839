#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "game/world/anim/LoopingAnim.h"

namespace KeloExtension::Animation {

// Shakes the local position for ever on game time, each shake timeDo seconds long and fading
// out (a rattling lid, a trembling rock). Stop puts it back where it was created.
class ShakingAnim : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Play() override;
    void Stop() override;

    float timeDo = 0.5f;    // [s]
    float strength = 0.1f;  // [units]
    glm::vec3 rootPosition{0};
    engine::Tween tween;
};

}  // namespace KeloExtension::Animation
