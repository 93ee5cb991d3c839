/*
 * Presents one offer and ends it by a rewarded ad, a coin purchase or the close button. The first
 * two lead to Reward and the last goes through an interstitial; both routes finish in Leave, which
 * closes the pop-up. offering_ marks a filled offer, waitingAd_ a pending rewarded ad, and
 * leaving_ an ending that has begun.
 */
#include "game/ui/shop/GiftGUIQv.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/services/AdManager.h"
#include "game/ui/shop/BuyButtonQv.h"

void GiftGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("avatarImage", avatarImage);
    v("getButton", getButton);
    v("closeButton", closeButton);
    v("buyButton", buyButton);
    v("nameText", nameText);
    v("descriptionText", descriptionText);
}

void GiftGUIQv::SetUp() {
    BasePauseGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    getClick_ = ButtonClick::Subscribe(getButton.Get(), [this] { Get(); });
    closeClick_ = ButtonClick::Subscribe(closeButton.Get(), [this] { CloseOffer(); });
    if (BuyButtonQv* buy = buyButton.Get()) buy_ = buy->OnBuy.Subscribe([this] { Reward(); });
}

void GiftGUIQv::Open() {
    waitingAd_ = false;
    // Nothing else clears leaving_, so without this reset the buttons would stay dead after the
    // first offer had ended.
    leaving_ = false;
    BasePauseGUI::Open();
}

void GiftGUIQv::SetUp(const std::string& offerId, const std::string& name, const std::string& description,
                      int price, const std::shared_ptr<engine::Asset>& avatar, bool canBuy, Success success) {
    id = offerId;
    offering_ = true;
    if (BuyButtonQv* buy = buyButton.Get()) {
        buy->GetGameObject().SetActive(canBuy);
        buy->SetPrice(price);
    }
    if (engine::Image* image = avatarImage.Get()) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(avatar);
        // A null avatar or an asset that is not a sprite leaves the picture as it was.
        if (sprite) image->sprite = sprite;
    }
    if (engine::Text* t = nameText.Get()) t->SetText(name);
    if (engine::Text* t = descriptionText.Get()) t->SetText(description);
    OnGet = std::move(success);
}

void GiftGUIQv::Get() {
    if (waitingAd_ || leaving_ || !offering_) return;
    auto* ads = API::Ads::AdManager::Ins();
    if (!ads) return;
    waitingAd_ = true;
    engine::Ref<GiftGUIQv> self(this);
    ads->ShowRewardedVideo(id, [self](bool rewarded) {
        // The pop-up may be gone when the ad answers, so the callback looks it up through the Ref
        // instead of using this.
        GiftGUIQv* me = self.Get();
        if (!me) return;
        me->waitingAd_ = false;
        if (rewarded) me->Reward();
    });
}

void GiftGUIQv::CloseOffer() {
    if (waitingAd_ || leaving_ || !offering_) return;
    // Set before the ad is requested, so another press of GET or close does nothing while the
    // interstitial runs.
    leaving_ = true;
    engine::Ref<GiftGUIQv> self(this);
    auto close = [self] {
        if (GiftGUIQv* me = self.Get()) me->Leave();
    };
    if (auto* ads = API::Ads::AdManager::Ins()) {
        ads->ShowFull("close_get_" + id, std::move(close));
    } else {
        // With no ad manager the same step runs directly, so the pop-up can still close.
        close();
    }
}

void GiftGUIQv::Reward() {
    if (!offering_ || leaving_) return;
    leaving_ = true;
    Success reward = std::move(OnGet);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. This
    // happens before the call, so the reward cannot run twice even if it calls back into this
    // pop-up.
    OnGet = nullptr;
    if (reward) reward();
    Leave();
}

void GiftGUIQv::Leave() {
    offering_ = false;
    OnGet = nullptr;
    Close();
}
