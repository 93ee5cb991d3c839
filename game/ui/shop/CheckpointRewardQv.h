#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Selectable;
class Text;
}  // namespace engine
class BonusPointerQv;

// The coin reward of a reached room, on the checkpoint screen: coinReward coins, paid when the
// screen closes (they fly into the coin bar then). While it is open the bonus pointer swings;
// the bonus button stops it and, after a rewarded ad ("more_coin_Checkpoint"), multiplies the
// reward by the band the pointer stopped in. A failed ad sets the pointer swinging again.
class CheckpointRewardQv : public engine::Behaviour {
public:
    static constexpr const char* Placement = "more_coin_Checkpoint";

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The bonus button's "×N" follows the pointer.
    void Update() override;

    void TakeBonus();
    // The coins the screen will pay.
    int Reward() const { return coinReward * multiplier_; }

    int coinReward = 100;
    int coinIcons = 3;  // coin icons flown in (7 with a bonus)
    engine::Ref<engine::Text> rewardText;
    engine::Ref<BonusPointerQv> pointer;
    engine::Ref<engine::Selectable> moreButton;
    engine::Ref<engine::Text> moreText;

private:
    void ShowReward();
    engine::Subscription click_;
    int multiplier_ = 1;
    int shownMultiplier_ = 0;
    bool waitingAd_ = false;
    bool open_ = false;
};
