#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/inventory/QuantityData.h"

namespace engine {
class Selectable;
}

// Opens a gift box: spends its cost bundle (free gift boxes) and gives coinReward coins, which
// fly into the coin bar. Pressable only while the bundle is held.
class GiftBoxButtonQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // True when opened (the cost was held).
    bool Open();
    void Refresh();

    ListTemporaryInventory cost;
    int coinReward = 50;
    int coinIcons = 5;  // coin icons flown in
    engine::Ref<engine::Selectable> button;  // the one on this object when unset

private:
    engine::Subscription click_, change_;
};
