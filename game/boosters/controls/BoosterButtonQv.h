#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class BoosterZ;
class CountDownGroupQv;
class RewardButtonQv;

// A play-screen button that starts a booster for coins or an ad ("use_booster_" + ID). While the
// booster is in force (started from here or anywhere else) the button shows its in-use look and
// countdown and takes no press.
class BoosterButtonQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // The avatar, the not-in-use look, the reward button's ID, price and success, and listening
    // to the boosters.
    void Start() override;
    void OnDestroy() override;

    void ShowLook(bool inUse);
    // The reward button's success: the booster starts, placed "button".
    void UseBooster();
    void OnBoosterState(BoosterZ* booster, bool started);

    std::shared_ptr<BoosterZ> booster;
    engine::Ref<RewardButtonQv> rewardButton;
    engine::Ref<engine::Image> bgImage, avatarImage;
    engine::Ref<CountDownGroupQv> countDown;
    engine::Ref<engine::GameObject> useGroup, unuseGroup;
    std::shared_ptr<engine::Sprite> useBG, normalBG;
    bool isUse = false;

private:
    engine::Subscription state_, success_;
};
