/*
 * Sells something for coins: a balance change or SetPrice recolours the label, and a click tries
 * to spend the price and reports success through OnBuy. The colour is only a hint, as SpendCoin
 * decides whether the purchase happens.
 */
#include "game/ui/shop/BuyButtonQv.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/data/DataManagerQv.h"

void BuyButtonQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("priceText", priceText);
    v("button", button);
    v("price", price);
}

void BuyButtonQv::Awake() {
    if (!button) button = GetComponent<engine::Selectable>();
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(button.Get(), [this] { Click(); });
}

void BuyButtonQv::Start() {
    Colour();
    coin_ = DataManagerQv::OnChangeCoin.Subscribe([this](int) { Colour(); });
}

void BuyButtonQv::OnDestroy() {
    click_.Reset();
    coin_.Reset();
}

void BuyButtonQv::SetPrice(int value) {
    price = value;
    if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(price));
    Colour();
}

void BuyButtonQv::Colour() {
    // A balance equal to the price is enough: at a price of 50, 50 coins show white and 49 show
    // red.
    if (engine::Text* t = priceText.Get())
        t->color = DataManagerQv::Coin() >= price ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
}

void BuyButtonQv::Click() {
    if (DataManagerQv::SpendCoin(price)) OnBuy.Raise();
}
