/*
 * Connects the ad mediation to the game's UI. Start announces the UI as presenter and subscribes
 * to ad screens opening and closing and to taps on the strip; Update polls the banner state, and
 * OnDestroy takes back both the subscriptions and the role. The mediation is fetched once in
 * Start; without it the strip is hidden and nothing else is wired.
 */
#include "game/services/HouseAdsQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/services/AdManager.h"
#include "game/services/HouseAdGUI.h"
#include "game/ui/GUIController.h"

namespace {

// Points into the ad manager's configuration, so callers fetch it at each use instead of keeping
// it; null without a manager.
const std::string* BannerUnit() {
    auto* ads = API::Ads::AdManager::Ins();
    return ads ? &ads->Configs().Mediation.BannerID : nullptr;
}

}  // namespace

void HouseAdsQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("banner", banner);
    v("bannerButton", bannerButton);
}

void HouseAdsQv::Start() {
    if (engine::GameObject* strip = banner.Get()) strip->SetActive(false);
    mediation_ = engine::Runtime::Current().Get<engine::AdMediation>();
    if (!mediation_) return;
    mediation_->SetScreenPresenter(true);
    using KeloExtension::GUI::GUIController;
    subscriptions_.push_back(mediation_->OnScreenOpened().Subscribe([](engine::AdScreen&) {
        if (auto* gui = GUIController::Ins()) gui->Open<HouseAdGUI>();
    }));
    subscriptions_.push_back(mediation_->OnScreenClosed().Subscribe([] {
        auto* gui = GUIController::Ins();
        HouseAdGUI* ad = gui ? gui->GetGUI<HouseAdGUI>() : nullptr;
        // HouseAdGUI::Update may have begun the close already; isPaused is then false and Close is
        // not called twice.
        if (ad && ad->isPaused) ad->Close();
    }));
    engine::AdMediation* mediation = mediation_;
    subscriptions_.push_back(KeloExtension::GUI::ButtonClick::Subscribe(bannerButton.Get(), [mediation] {
        if (const std::string* unit = BannerUnit(); unit && !unit->empty()) mediation->ClickBanner(*unit);
    }));
}

void HouseAdsQv::Update() {
    engine::GameObject* strip = banner.Get();
    if (!strip || !mediation_) return;
    const std::string* unit = BannerUnit();
    const engine::BannerState* state = unit && !unit->empty() ? mediation_->Banner(*unit) : nullptr;
    bool show = state && state->loaded && state->visible;
    if (strip->ActiveSelf() != show) strip->SetActive(show);
}

void HouseAdsQv::OnDestroy() {
    subscriptions_.clear();
    // The mediation came from the runtime, so the pointer is used only while a runtime exists.
    if (mediation_ && engine::Runtime::Exists()) mediation_->SetScreenPresenter(false);
}
