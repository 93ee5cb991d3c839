#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Selectable;
class Text;
}  // namespace engine

// A button that gets one thing for coins, for free, or for a rewarded ad: with the balance at or
// above `price` it spends the coins, otherwise it asks for a rewarded ad at ID. Its look follows
// the balance: freeGroup for price 0, buyGroup when affordable, adsGroup when not.
class RewardButtonQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Finds the button on this object and wires its click.
    void Awake() override;
    // Refreshes the look now and on every change of the balance.
    void Start() override;
    void OnDestroy() override;

    void SetPrice(int value);
    // Raises OnGetSucess directly (no coins, no ad).
    void Get();
    // Refuses with an error line while ID is empty; otherwise buys or asks for the ad. Grants
    // only when the coins were really spent or the ad reported its reward; a click while an ad
    // is pending is ignored.
    void OnClick();
    void Refresh();

    const std::string& ID() const { return id_; }
    void SetID(std::string id) { id_ = std::move(id); }
    bool Interactable() const;
    void SetInteractable(bool value);
    bool CanBuy() const { return canBuy; }
    bool WaitingAd() const { return waitingAd_; }

    int price = 0;  // coins; 0 is free
    engine::Ref<engine::GameObject> freeGroup, buyGroup, adsGroup;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Selectable> button;
    bool canBuy = false;
    // The thing was earned.
    engine::Event<> OnGetSucess;

private:
    std::string id_;
    bool waitingAd_ = false;
    engine::Subscription click_, coin_;
};
