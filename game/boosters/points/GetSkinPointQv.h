#pragma once

#include "engine/core/Event.h"
#include "game/boosters/points/GetPointQv.h"

class ShopDataZ;

// Offers a skin for an ad, its character model on the stand. Walking up to it unlocks the skin
// in the shop; owning it (here or anywhere) hides the stand, and a skin owned already never shows
// its stand.
class GetSkinPointQv : public GetPointQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    // Unlocks the skin, then offers it.
    void OnPlayerEnter(PlayerQv& player) override;

    int Price() const override;
    std::string ID() const override;
    std::string Name() const override;
    std::string Description() const override;
    std::shared_ptr<engine::Asset> Avatar() const override;
    void Init() override;
    // The skin is owned (and worn), the stand hides.
    void Get() override;

    std::shared_ptr<ShopDataZ> shopData;

private:
    engine::Subscription owned_;
};
