#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
namespace KeloExtension::UI {
class GetPointBar;
}

// The coin counter: shows the balance and follows every change; every coin gain throws the
// gain's number of coin icons from getCoinPosition into the bar.
class CoinBarQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    // Shown again (a screen reopened): the balance may have changed while it was hidden.
    void OnEnable() override;
    void OnDestroy() override;

    engine::Ref<engine::Text> coinText;
    engine::Ref<KeloExtension::UI::GetPointBar> getPoint;
    engine::Ref<engine::RectTransform>
        getCoinPosition;  // where flying coins start; the bar itself when unset

private:
    void ShowCoin(int coin);
    void FlyCoins(int icons);
    engine::Subscription change_, gain_;
};
