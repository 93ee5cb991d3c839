/*
 * Mirrors the ad that the mediation currently shows onto a pausing pop-up. The ad itself is not
 * stored: each click handler and each Update asks ShowingAd again, so no ad pointer is kept beyond
 * one click or frame. The buttons act on the ad, not on the pop-up, which closes once Update finds
 * no ad or another caller closes it.
 */
#include "game/services/HouseAdGUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"

void HouseAdGUI::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("kindText", kindText);
    v("countdownText", countdownText);
    v("closeButton", closeButton);
    v("adButton", adButton);
}

void HouseAdGUI::SetUp() {
    BasePauseGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    closeClick_ = ButtonClick::Subscribe(closeButton.Get(), [] {
        if (engine::AdScreen* ad = ShowingAd()) ad->Close();
    });
    adClick_ = ButtonClick::Subscribe(adButton.Get(), [] {
        if (engine::AdScreen* ad = ShowingAd()) ad->Click();
    });
}

engine::AdScreen* HouseAdGUI::ShowingAd() {
    if (!engine::Runtime::Exists()) return nullptr;
    auto* mediation = engine::Runtime::Current().Get<engine::AdMediation>();
    return mediation ? mediation->ShowingScreen() : nullptr;
}

std::string HouseAdGUI::Caption(const engine::AdScreen& ad) {
    // Rounds up, so 2.4 s left reads 3; the 1e-6 keeps a value a hair above 3 from reading 4.
    int left = static_cast<int>(std::ceil(ad.SecondsLeft() - 1e-6));
    if (ad.Format() == engine::AdFormat::Rewarded) {
        if (ad.RewardEarned()) return "Reward earned";
        return "Reward in " + std::to_string(left);
    }
    return left > 0 ? "Close in " + std::to_string(left) : "";
}

void HouseAdGUI::Update() {
    engine::AdScreen* ad = ShowingAd();
    if (!ad) {
        // isPaused drops when Close begins, so later frames of the hide animation do not call
        // Close again.
        if (isPaused) Close();
        return;
    }
    if (engine::Text* kind = kindText.Get())
        kind->text = ad->Format() == engine::AdFormat::Rewarded ? "REWARDED AD" : "AD";
    if (engine::Text* countdown = countdownText.Get()) countdown->text = Caption(*ad);
    if (engine::Selectable* close = closeButton.Get()) close->GetGameObject().SetActive(ad->CanClose());
}
