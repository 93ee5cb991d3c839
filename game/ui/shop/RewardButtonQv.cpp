/*
 * Grants one thing for free, for coins or for a rewarded ad, and announces it through OnGetSucess.
 * Refresh compares the balance with the price, keeps the result in canBuy and picks the group to
 * show; OnClick refreshes again and branches on that same flag. The purchase and the ad both end
 * in Get.
 */
#include "game/ui/shop/RewardButtonQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/data/DataManagerQv.h"
#include "game/services/AdManager.h"
#include "game/ui/GuiExtension.h"

using KeloExtension::GUI::GuiExtension;

void RewardButtonQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("price", price);
    v("freeGroup", freeGroup);
    v("buyGroup", buyGroup);
    v("adsGroup", adsGroup);
    v("priceText", priceText);
    v("ID", id_);
}

void RewardButtonQv::Awake() {
    if (!button) button = GetComponent<engine::Selectable>();
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(button.Get(), [this] { OnClick(); });
}

void RewardButtonQv::Start() {
    Refresh();
    coin_ = DataManagerQv::OnChangeCoin.Subscribe([this](int) { Refresh(); });
}

void RewardButtonQv::OnDestroy() {
    click_.Reset();
    coin_.Reset();
}

void RewardButtonQv::SetPrice(int value) {
    price = value;
    if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(price));
    Refresh();
}

void RewardButtonQv::Refresh() {
    // At price 100, a balance of 100 shows buyGroup and 99 shows adsGroup. At price 0, any balance
    // from 0 up sets canBuy, so a free item takes the coin path.
    canBuy = DataManagerQv::Coin() >= price;
    GuiExtension::Show(freeGroup.Get(), price == 0);
    GuiExtension::Show(buyGroup.Get(), price > 0 && canBuy);
    GuiExtension::Show(adsGroup.Get(), price > 0 && !canBuy);
}

bool RewardButtonQv::Interactable() const {
    return button && button->interactable;
}

void RewardButtonQv::SetInteractable(bool value) {
    if (engine::Selectable* b = button.Get()) b->interactable = value;
}

void RewardButtonQv::Get() {
    OnGetSucess.Raise();
}

void RewardButtonQv::OnClick() {
    // This comes before the price is looked at, so even a free item needs an ID.
    if (id_.empty()) {
        engine::Log::Error("ID is Empty. Cant use this button.");
        return;
    }
    if (waitingAd_) return;
    // price is a public field and may have changed without a Refresh, so the flag is worked out
    // anew before it decides the path.
    Refresh();
    if (canBuy) {
        if (DataManagerQv::SpendCoin(price)) Get();
        // Returns even when SpendCoin refuses, so a click on the coin path does not turn into an
        // ad.
        return;
    }
    auto* ads = API::Ads::AdManager::Ins();
    if (!ads) return;
    // Set before the request: if the ad answered during the call, setting it afterwards would
    // leave the button blocked.
    waitingAd_ = true;
    engine::Ref<RewardButtonQv> self(this);
    ads->ShowRewardedVideo(id_, [self](bool rewarded) {
        RewardButtonQv* me = self.Get();
        if (!me) return;
        me->waitingAd_ = false;
        if (rewarded) me->Get();
    });
}
