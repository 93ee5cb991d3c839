#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "game/world/anim/LoopingAnim.h"

namespace KeloExtension::Animation {

// Turns its object round and round: a whole turn on each chosen local axis every timeDo
// seconds, for ever. Stop puts it back in the rotation it had when created (a fan that a
// toggler starts and stops, a spinning pickup).
class SpinningAnim : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const { return spin_.IsActive(); }

    bool spinX = false, spinY = true, spinZ = false;
    bool reverseX = false, reverseY = false, reverseZ = false;  // turn the other way on that axis
    float timeDo = 5;                                           // [s] per turn
    bool alwayUpdate = true;                                    // real time: spins while paused

private:
    glm::vec3 restAngles_{0};
    engine::Tween spin_;
};

}  // namespace KeloExtension::Animation
