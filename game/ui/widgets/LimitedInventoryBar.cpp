/*
 * Ties a capped resource to its label, plus icon, get button and countdown. CalculateHeart is the
 * hub: enabling, regaining focus, a matching quantity change, a finished countdown and a granted
 * reward lead to it, and it refills first and then redraws everything from the data. The countdown
 * it starts calls it again, which keeps the refill cycle going until the cap is reached.
 */
#include "game/ui/widgets/LimitedInventoryBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/data/inventory/LimitedInventory.h"
#include "game/services/AdManager.h"
#include "game/ui/GuiExtension.h"
#include "game/ui/widgets/GetPointBar.h"
#include "game/ui/widgets/Timer.h"

void LimitedInventoryBar::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("inventoryData", inventoryData);
    v("getButton", getButton);
    v("spawnPos", spawnPos);
    v("quantityText", quantityText);
    v("plusIcon", plusIcon);
    v("getPointBar", getPointBar);
    v("HeartTimer", HeartTimer);
}

void LimitedInventoryBar::Awake() {
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(getButton.Get(), [this] { GetMore(); });
    if (inventoryData && inventoryData->TimeRefill <= 0)
        engine::Log::Warning("LimitedInventoryBar: '" + inventoryData->ID + "' has no TimeRefill; it never refills");
}

void LimitedInventoryBar::OnEnable() {
    change_ = InventoryData::OnChangeQuantity.Subscribe([this](InventoryData* changed, bool) {
        if (!changed || !inventoryData || changed->ID != inventoryData->ID) return;
        engine::Log::Info("Calculate heart");
        CalculateHeart();
    });
    CalculateHeart();
}

void LimitedInventoryBar::OnDisable() {
    change_.Reset();
}

// The click subscription lasts from Awake to here, unlike the change subscription, which follows
// enabling and disabling.
void LimitedInventoryBar::OnDestroy() {
    click_.Reset();
}

void LimitedInventoryBar::OnApplicationFocus(bool focused) {
    if (focused && GetGameObject().ActiveInHierarchy()) CalculateHeart();
}

void LimitedInventoryBar::CalculateHeart() {
    LimitedInventory* data = inventoryData.get();
    if (!data || calculating_) return;
    // Refill raises the change that brings us back here: one pass at a time.
    calculating_ = true;
    // Refill comes before the reads below, so they see the topped-up quantity; its result is the
    // seconds used for the next countdown.
    const int seconds = data->Refill();
    calculating_ = false;
    const bool below = data->Quantity() < data->MaxQuantity;
    if (engine::GameObject* plus = plusIcon.Get()) plus->SetActive(below);
    if (engine::Selectable* b = getButton.Get()) b->interactable = below;
    KeloExtension::GUI::Timer* timer = HeartTimer.Get();
    if (timer) timer->GetGameObject().SetActive(below && data->TimeRefill > 0);
    if (engine::Text* t = quantityText.Get())
        t->SetText(std::to_string(data->Quantity()) + "/" + std::to_string(data->MaxQuantity));
    // Without a refill time there is nothing to count down to (and no loop of instant refills).
    if (!below || data->TimeRefill <= 0 || !timer) return;
    engine::Ref<LimitedInventoryBar> self(this);
    // At least one second: a count of 0 would finish at the timer's first step and re-enter this
    // method with no wait between passes.
    timer->CountDown(std::max(1, seconds), [self] {
        if (LimitedInventoryBar* me = self.Get()) me->CalculateHeart();
    });
}

void LimitedInventoryBar::OnAddHeart() {
    KeloExtension::UI::GetPointBar* bar = getPointBar.Get();
    // The three icons are only for show; the one unit was already added in GetMore.
    if (bar && spawnPos) bar->Get(3, KeloExtension::GUI::GuiExtension::ScreenCenter(*spawnPos));
    CalculateHeart();
}

void LimitedInventoryBar::GetMore() {
    LimitedInventory* data = inventoryData.get();
    auto* ads = API::Ads::AdManager::Ins();
    if (!data || !ads || data->IsFull()) return;
    // Shared ownership keeps the resource alive through the ad, so the reward is granted even if
    // the bar is destroyed meanwhile.
    std::shared_ptr<LimitedInventory> keep = inventoryData;
    engine::Ref<LimitedInventoryBar> self(this);
    ads->ShowRewardedVideo("get_" + data->ID, [self, keep](bool rewarded) {
        // Fullness is tested again because a refill may have reached the cap while the ad was
        // playing.
        if (!rewarded || keep->IsFull()) return;
        keep->AddQuantity(1);
        if (LimitedInventoryBar* me = self.Get()) me->OnAddHeart();
    });
}
