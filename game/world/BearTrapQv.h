#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

// A bear trap on the floor. Landing on it while armed snaps the jaws shut (0.25 s) and kills the
// player with a revivable kill; the jaws then reopen over 3 s and the trap re-arms 3.25 s after
// it fired, counted in game time (a pause freezes it). A shielded player lands and stands on it
// normally and still springs it; standing on it every frame while the jaws close does not start
// another close (one spring, one close, one re-arm), and once re-armed it springs again under a
// player still standing there. An unshielded player never gets a normal landing on it, armed or
// not.
//
// A revive changes nothing: the trap re-arms by its own timer. Switched off mid-cycle, it comes
// back armed and open.
//
// Jaw angles are absolute world rotations about x (90 and -90 closed, 0 open); place the trap
// without rotation.
class BearTrapQv : public engine::Behaviour, public IGroundObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& player) override;

    // True from the landing that springs the trap until the jaws start reopening.
    bool IsClosing() const { return closing_; }

    static constexpr float kCloseTime = 0.25f;  // [s]
    static constexpr float kReopenTime = 3.0f;  // [s]

    engine::Ref<engine::Transform> trapPart1;
    engine::Ref<engine::Transform> trapPart2;
    bool trapActivate = true;                      // armed
    std::shared_ptr<engine::AudioClip> snapSound;  // played as the jaws start closing; optional

private:
    engine::Routine HandleTrap();
    engine::Routine ResetTrap();
    engine::Routine RotateSmoothly(engine::Ref<engine::Transform> target, float angle, float duration);

    bool closing_ = false;
    bool interrupted_ = false;
};
