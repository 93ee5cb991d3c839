/*
 * Fills the base point's offer from a vehicle and hides the stand once that vehicle is ridden.
 * Init places the model and listens for equip events; the reward goes through the gameplay
 * session.
 */
#include "game/boosters/points/GetVehiclePointQv.h"

#include "game/app/GameplayManagerQv.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/world/AuthoringLog.h"

void GetVehiclePointQv::Fields(engine::FieldVisitor& v) {
    GetPointQv::Fields(v);
    v("currentVehicle", currentVehicle);
}

void GetVehiclePointQv::OnDestroy() {
    // Ends the subscription whose lambda captures a plain `this`.
    equip_.Reset();
}

int GetVehiclePointQv::Price() const {
    return currentVehicle ? currentVehicle->Price : 0;
}
std::string GetVehiclePointQv::ID() const {
    return currentVehicle ? currentVehicle->ID : std::string();
}
std::string GetVehiclePointQv::Name() const {
    return currentVehicle ? currentVehicle->Name : std::string();
}
std::string GetVehiclePointQv::Description() const {
    return currentVehicle ? currentVehicle->Description : std::string();
}
std::shared_ptr<engine::Asset> GetVehiclePointQv::Avatar() const {
    return currentVehicle ? currentVehicle->Avatar : nullptr;
}

void GetVehiclePointQv::Init() {
    if (!currentVehicle) {
        LogAuthoringError(*this, "no currentVehicle to offer; the stand is hidden");
        Hide();
        return;
    }
    PlaceModel(currentVehicle->Model);
    // Vehicles are matched by ID, not by pointer, so another data object with the same ID also
    // hides the stand.
    equip_ = CharacterGraphicQv::OnEquipVehicle.Subscribe([this](std::shared_ptr<VehicleDataZ> vehicle) {
        if (vehicle && currentVehicle && vehicle->ID == currentVehicle->ID) OnPlayerEquipVehicle();
    });
}

void GetVehiclePointQv::Get() {
    if (GameplayManagerQv* session = GameplayManagerQv::Ins()) session->UseVehicle(currentVehicle, "map");
    // Hides directly instead of waiting for the equip event, so the stand goes even when there is
    // no session.
    Hide();
}
