#pragma once

#include "engine/core/Event.h"
#include "game/boosters/points/GetPointQv.h"

class VehicleDataZ;

// Offers a vehicle for an ad, its model on the stand: taken, the player rides it for its time and
// the stand hides (also when the same vehicle is put on the player some other way).
class GetVehiclePointQv : public GetPointQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    int Price() const override;
    std::string ID() const override;
    std::string Name() const override;
    std::string Description() const override;
    std::shared_ptr<engine::Asset> Avatar() const override;
    void Init() override;
    // The player rides the vehicle, placed "map".
    void Get() override;
    void OnPlayerEquipVehicle() { Hide(); }

    std::shared_ptr<VehicleDataZ> currentVehicle;

private:
    engine::Subscription equip_;
};
