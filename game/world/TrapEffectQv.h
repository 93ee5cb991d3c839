#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/util/DelayCaller.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// A periodic trap: every timeDelay seconds the effect plays and the trap's body shows for 3 s of
// real time (pop-up spikes, a flame jet; the body carries the kill). The first period starts on
// the first frame after the game clock passes nextTime (0 unless authored) counted from the trap's
// start, so two of them with the same period and different nextTime run in a fixed phase, a
// warning and then the harm, however late their scene loads.
class TrapEffectQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // The authored nextTime becomes a moment of the game clock: from now.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr float kBodyTime = 3;  // [s] real time

    KeloExtension::DelayCaller delayCaller;  // authored as timeDelay / fixedTime / nextTime
    engine::Ref<engine::ParticleSystem> trapEffect;
    engine::Ref<engine::GameObject> trapBody;

private:
    engine::Tween hideTween_;
};
