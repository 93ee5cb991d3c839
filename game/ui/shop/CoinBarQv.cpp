/*
 * Shows the coin balance as text and throws icons on a gain. Two separate events drive it:
 * OnChangeCoin carries the balance to show and OnGetCoin the number of icons to fly, so the text
 * and the flight do not depend on each other.
 */
#include "game/ui/shop/CoinBarQv.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManagerQv.h"
#include "game/ui/GuiExtension.h"
#include "game/ui/widgets/GetPointBar.h"

void CoinBarQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("coinText", coinText);
    v("getPoint", getPoint);
    v("getCoinPosition", getCoinPosition);
}

void CoinBarQv::Start() {
    ShowCoin(DataManagerQv::Coin());
    // Both subscriptions are dropped in OnDestroy, not on disable, so a hidden bar still gets the
    // events. That is why FlyCoins checks for itself whether the object is active.
    change_ = DataManagerQv::OnChangeCoin.Subscribe([this](int coin) { ShowCoin(coin); });
    gain_ = DataManagerQv::OnGetCoin.Subscribe([this](int icons) { FlyCoins(icons); });
}

void CoinBarQv::OnEnable() {
    ShowCoin(DataManagerQv::Coin());
}

void CoinBarQv::OnDestroy() {
    change_.Reset();
    gain_.Reset();
}

void CoinBarQv::ShowCoin(int coin) {
    if (engine::Text* t = coinText.Get()) t->SetText(std::to_string(coin));
}

void CoinBarQv::FlyCoins(int icons) {
    KeloExtension::UI::GetPointBar* bar = getPoint.Get();
    // A hidden bar (its screen closed) throws nothing: nobody would see the coins land.
    if (!bar || icons <= 0 || !GetGameObject().ActiveInHierarchy()) return;
    glm::vec2 from;
    if (engine::RectTransform* start = getCoinPosition.Get()) {
        from = KeloExtension::GUI::GuiExtension::ScreenCenter(*start);
    } else if (auto* own = GetComponent<engine::RectTransform>()) {
        from = KeloExtension::GUI::GuiExtension::ScreenCenter(*own);
    }
    bar->Get(icons, from);
}
