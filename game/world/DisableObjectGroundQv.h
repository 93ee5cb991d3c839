#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class GameObject;
}

// A link of a chain of stepping stones. A lit stone, stepped on, switches its target off, goes
// dark and lights the next stone. The last stone of a chain (no nextGround) lights like the
// others when it has a target; stepping on it switches that target off and ends the chain. A
// stone without a target never lights. A replay puts the chain back as the scene started it
// (targets this stone switched off are shown again, the stone lit as defaultActive says), so a
// death never leaves a room without the stones it needs; a revive in place changes nothing.
class DisableObjectGroundQv : public engine::Behaviour, public IGroundObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& player) override;
    void OnPlayerStanding(PlayerQv& player);

    // Lights (when it has a target) or darkens this stone; the effect shows exactly while lit.
    void Active(bool active);
    bool IsActivated() const { return isActivated_; }

    engine::Ref<engine::GameObject> target;         // switched off when stepped on while lit
    engine::Ref<DisableObjectGroundQv> nextGround;  // lit next; empty on the last stone
    engine::Ref<engine::GameObject> effect;         // the lit marker
    bool defaultActive = false;

private:
    void Disable();
    void ResetChain();
    bool isActivated_ = false;
    bool targetRemoved_ = false;
    engine::Subscription onReplay_;
};
