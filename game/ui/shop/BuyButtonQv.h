#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Selectable;
class Text;
}  // namespace engine

// A coin-price button: its price shows white while the balance covers it and red otherwise; a
// click spends the price and raises OnBuy only when the spending succeeded.
class BuyButtonQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetPrice(int value);
    void Click();

    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Selectable> button;  // the one on this object when unset
    int price = 0;
    // Raised after the coins were spent.
    engine::Event<> OnBuy;

private:
    void Colour();
    engine::Subscription click_, coin_;
};
