#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace KeloExtension::Animation {
class SpringAnimation;
}

// A spring pad: landing on it throws the player up with `force` (a launch, like leaving water),
// with a bounce of the pad and the spring sound.
class SpringQv : public engine::Behaviour, public IGroundObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& /*player*/) override { return true; }

    float force = 16;  // the launch speed handed to the player [m/s]
    engine::Ref<KeloExtension::Animation::SpringAnimation> anim;  // found beside it when unset
};
