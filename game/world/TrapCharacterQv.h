#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/world/PlayerTriggerQv.h"

namespace engine {
class AudioClip;
}
class TrapCharacterAnimatorQv;

// A character that grabs the player. It poses at scene start and after every revive. An
// unshielded player walking in is seized: the character attacks, the player loses control and,
// timeCatch seconds of real time later, the shield offer is asked for. If one was shown it takes
// the place of the revive offer (a player who took the shield lives, one who refused dies with no
// revive offer); if none was shown the player dies with the revive offer. Either way control
// comes back if the player still lives. One catch at a time.
class TrapCharacterQv : public PlayerTriggerQv {
public:
    // The shield question: shows the shield offer when the rules allow and reports through the
    // callback whether it was shown (true) or not (false). Connected by the booster manager;
    // while empty no offer is shown and the catch proceeds as if the answer were false.
    using ShieldQuestion = std::function<void(std::function<void(bool shown)>)>;
    static inline ShieldQuestion CheckShowShield;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;
    bool IsCatching() const { return catching_; }

    engine::Ref<TrapCharacterAnimatorQv> animator;
    std::shared_ptr<engine::AudioClip> catchSound;
    float timeCatch = 0.5f;  // [s] real time

private:
    void AskShield();
    void Verdict(bool shieldShown);
    void Pose();

    engine::Ref<PlayerQv> caught_;
    engine::Tween catchTween_;
    bool catching_ = false;
    engine::Subscription onRevive_;
};
