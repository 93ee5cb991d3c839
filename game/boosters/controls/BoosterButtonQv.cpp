/*
 * Links one booster to a reward button and mirrors whether that booster is in force. A successful
 * reward asks the manager to start the booster; the manager's state event then comes back and
 * changes the look and starts the countdown. The look therefore follows the event, not the press,
 * and is right for starts made elsewhere too.
 */
#include "game/boosters/controls/BoosterButtonQv.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/boosters/BoosterManagerQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/boosters/controls/CountDownGroupQv.h"
#include "game/ui/shop/RewardButtonQv.h"
#include "game/world/AuthoringLog.h"

void BoosterButtonQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("booster", booster);
    v("rewardButton", rewardButton);
    v("bgImage", bgImage);
    v("avatarImage", avatarImage);
    v("countDown", countDown);
    v("useGroup", useGroup);
    v("unuseGroup", unuseGroup);
    v("useBG", useBG);
    v("normalBG", normalBG);
}

void BoosterButtonQv::Start() {
    // Returning here leaves both subscriptions empty and the reward button without ID or price.
    if (!booster) {
        LogAuthoringError(*this, "no booster: the button starts nothing");
        return;
    }
    if (engine::Image* avatar = avatarImage.Get())
        avatar->sprite = std::dynamic_pointer_cast<engine::Sprite>(booster->Avatar);
    state_ = BoosterManagerQv::OnUpdateBoosterState.Subscribe(
        [this](BoosterZ* b, bool started) { OnBoosterState(b, started); });
    // The event reports only changes, so a booster already running when this button starts has to
    // be asked for.
    const BoosterManagerQv* manager = BoosterManagerQv::Ins();
    ShowLook(manager && manager->IsBoosting(*booster));
    if (RewardButtonQv* reward = rewardButton.Get()) {
        success_ = reward->OnGetSucess.Subscribe([this] { UseBooster(); });
        reward->SetID("use_booster_" + booster->ID);
        reward->SetPrice(booster->Price);
    }
}

// Both handlers capture a bare this, so they must be gone before the button is.
void BoosterButtonQv::OnDestroy() {
    state_.Reset();
    success_.Reset();
}

void BoosterButtonQv::ShowLook(bool inUse) {
    isUse = inUse;
    if (engine::Image* bg = bgImage.Get()) bg->sprite = inUse ? useBG : normalBG;
    if (engine::GameObject* g = useGroup.Get()) g->SetActive(inUse);
    if (engine::GameObject* g = unuseGroup.Get()) g->SetActive(!inUse);
    if (RewardButtonQv* reward = rewardButton.Get()) reward->SetInteractable(!inUse);
}

// Leaves the look alone: OnBoosterState sets it once the manager announces the start.
void BoosterButtonQv::UseBooster() {
    if (BoosterManagerQv* manager = BoosterManagerQv::Ins()) manager->UseBooster(booster, "button");
}

void BoosterButtonQv::OnBoosterState(BoosterZ* b, bool started) {
    // The event carries news of every booster; matching is by ID, not by pointer.
    if (!b || !booster || b->ID != booster->ID) return;
    ShowLook(started);
    // A restart is announced as another start, so the count begins again from the full TimeUse.
    if (started) {
        if (CountDownGroupQv* c = countDown.Get()) c->CountDown(static_cast<float>(booster->TimeUse));
    }
}
