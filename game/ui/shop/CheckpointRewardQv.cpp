/*
 * Runs one coin reward per showing: OnEnable resets the state and starts the pointer, TakeBonus
 * may raise the multiplier after a rewarded ad, and OnDisable pays. The multiplier stays 1 until
 * an ad reports its reward, so closing early pays the plain amount.
 */
#include "game/ui/shop/CheckpointRewardQv.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/data/DataManagerQv.h"
#include "game/services/AdManager.h"
#include "game/ui/shop/BonusPointerQv.h"

void CheckpointRewardQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("coinReward", coinReward);
    v("coinIcons", coinIcons);
    v("rewardText", rewardText);
    v("pointer", pointer);
    v("moreButton", moreButton);
    v("moreText", moreText);
}

void CheckpointRewardQv::Awake() {
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(moreButton.Get(), [this] { TakeBonus(); });
}

void CheckpointRewardQv::OnDestroy() {
    click_.Reset();
}

void CheckpointRewardQv::OnEnable() {
    open_ = true;
    multiplier_ = 1;
    // Forgets the last label, so Update writes it afresh even if the pointer starts in the same
    // band as last time.
    shownMultiplier_ = 0;
    waitingAd_ = false;
    ShowReward();
    if (engine::Selectable* b = moreButton.Get()) b->GetGameObject().SetActive(true);
    if (BonusPointerQv* p = pointer.Get()) p->StartAnim();
}

void CheckpointRewardQv::OnDisable() {
    if (!open_) return;
    // Cleared before paying, so a second disable without an enable in between pays nothing.
    open_ = false;
    if (BonusPointerQv* p = pointer.Get()) p->StopAnim();
    // With coinReward 100, a bonus of 3 pays 300 with 7 icons; without a bonus it pays 100 with
    // coinIcons.
    DataManagerQv::GetCoin(Reward(), multiplier_ > 1 ? 7 : coinIcons);
    engine::Log::Info("checkpoint reward: +" + std::to_string(Reward()) + " coins");
}

void CheckpointRewardQv::Update() {
    if (waitingAd_ || multiplier_ > 1) return;
    const BonusPointerQv* p = pointer.Get();
    engine::Text* t = moreText.Get();
    if (!p || !t) return;
    const int m = p->GetMultiplier();
    if (m == shownMultiplier_) return;  // no text rebuilt while the band stays
    shownMultiplier_ = m;
    t->SetText("x" + std::to_string(m));
}

void CheckpointRewardQv::ShowReward() {
    if (engine::Text* t = rewardText.Get()) t->SetText("+" + std::to_string(Reward()));
}

void CheckpointRewardQv::TakeBonus() {
    if (waitingAd_ || multiplier_ > 1 || !open_) return;
    BonusPointerQv* p = pointer.Get();
    auto* ads = API::Ads::AdManager::Ins();
    if (!p || !ads) return;
    // The pointer stops before it is read, and the value is captured here, so the ad's answer
    // applies the band chosen at the click.
    p->StopAnim();
    const int offered = p->GetMultiplier();
    waitingAd_ = true;
    engine::Ref<CheckpointRewardQv> self(this);
    ads->ShowRewardedVideo(Placement, [self, offered](bool rewarded) {
        CheckpointRewardQv* me = self.Get();
        if (!me) return;
        me->waitingAd_ = false;
        // Once the screen has closed, the reward is already paid, so a late answer changes
        // nothing. While it is still open, a failed ad lets the player try again.
        if (!rewarded || !me->open_) {
            if (me->open_ && me->pointer) me->pointer->StartAnim();
            return;
        }
        me->multiplier_ = offered;
        me->ShowReward();
        if (engine::Selectable* b = me->moreButton.Get()) b->GetGameObject().SetActive(false);
    });
}
