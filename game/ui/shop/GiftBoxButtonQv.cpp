/*
 * Turns a held cost bundle into coins. A click runs Open, which subtracts the bundle and then
 * gives the coins; while the component is enabled, inventory changes run Refresh, which sets
 * whether the button can be pressed.
 */
#include "game/ui/shop/GiftBoxButtonQv.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/data/DataManagerQv.h"

void GiftBoxButtonQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("cost", cost);
    v("coinReward", coinReward);
    v("coinIcons", coinIcons);
    v("button", button);
}

void GiftBoxButtonQv::Awake() {
    if (!button) button = GetComponent<engine::Selectable>();
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(button.Get(), [this] { Open(); });
}

void GiftBoxButtonQv::OnEnable() {
    change_ = InventoryData::OnChangeQuantity.Subscribe([this](InventoryData*, bool) { Refresh(); });
    // Changes made while the component was disabled were not heard, so the state is read once
    // here.
    Refresh();
}

void GiftBoxButtonQv::OnDisable() {
    change_.Reset();
}

void GiftBoxButtonQv::OnDestroy() {
    click_.Reset();
}

void GiftBoxButtonQv::Refresh() {
    if (engine::Selectable* b = button.Get()) b->interactable = cost.HasEnoughQuantities();
}

bool GiftBoxButtonQv::Open() {
    // Open is public and can be called without the button, so it cannot rely on interactable.
    if (!cost.HasEnoughQuantities()) return false;
    cost.SubtractQuantity();
    DataManagerQv::GetCoin(coinReward, coinIcons);
    return true;
}
