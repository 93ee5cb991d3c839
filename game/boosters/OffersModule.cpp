/*
 * Ties each offer point and play-screen control to a string name in the type registry, as
 * components that the engine can then find by that name.
 */
#include "game/boosters/OffersModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/boosters/controls/BoosterButtonQv.h"
#include "game/boosters/controls/BoosterCountDownQv.h"
#include "game/boosters/controls/CountDownGroupQv.h"
#include "game/boosters/controls/TimeCounterQv.h"
#include "game/boosters/controls/TimeDisplayQv.h"
#include "game/boosters/controls/VehicleButtonQv.h"
#include "game/boosters/points/GetBoosterPointQv.h"
#include "game/boosters/points/GetSkinPointQv.h"
#include "game/boosters/points/GetVehiclePointQv.h"

void RegisterOfferTypes() {
    using engine::TypeRegistry;
    // Each string spells its class name, but the compiler does not link the two: a class renamed
    // without its string still builds and stays registered under the old name. A new control needs
    // its own line here.
    TypeRegistry::RegisterComponent<GetBoosterPointQv>("GetBoosterPointQv");
    TypeRegistry::RegisterComponent<GetSkinPointQv>("GetSkinPointQv");
    TypeRegistry::RegisterComponent<GetVehiclePointQv>("GetVehiclePointQv");
    TypeRegistry::RegisterComponent<BoosterButtonQv>("BoosterButtonQv");
    TypeRegistry::RegisterComponent<BoosterCountDownQv>("BoosterCountDownQv");
    TypeRegistry::RegisterComponent<VehicleButtonQv>("VehicleButtonQv");
    TypeRegistry::RegisterComponent<CountDownGroupQv>("CountDownGroupQv");
    TypeRegistry::RegisterComponent<TimeCounterQv>("TimeCounterQv");
    TypeRegistry::RegisterComponent<TimeDisplayQv>("TimeDisplayQv");
}
