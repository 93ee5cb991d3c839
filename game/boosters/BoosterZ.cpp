/*
 * Each pair of methods switches one thing on the player: a flag, the shield, or the vehicle on its
 * graphic. The booster itself remembers nothing about being in force, so RemoveBoost relies on the
 * player's own state to undo what Boost did.
 */
#include "game/boosters/BoosterZ.h"

#include "engine/core/Fields.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"

void BoosterZ::Fields(engine::FieldVisitor& v) {
    BaseData::Fields(v);
    v("Usage", Usage);
    v("TimeUse", TimeUse);
    v("Price", Price);
}

void SpeedBoosterZ::Boost(PlayerQv& player) {
    player.IsSpeedUp = true;
}
void SpeedBoosterZ::RemoveBoost(PlayerQv& player) {
    player.IsSpeedUp = false;
}

void DoubleJumpBoosterZ::Boost(PlayerQv& player) {
    player.DoubleJumpOn = true;
}
void DoubleJumpBoosterZ::RemoveBoost(PlayerQv& player) {
    player.DoubleJumpOn = false;
}

void ShieldBoosterZ::Boost(PlayerQv& player) {
    player.ToggleShield(true);
}
void ShieldBoosterZ::RemoveBoost(PlayerQv& player) {
    player.ToggleShield(false);
}

void VehicleBoosterZ::Fields(engine::FieldVisitor& v) {
    BoosterZ::Fields(v);
    v("Vehicle", Vehicle);
}
// Without a graphic or an authored Vehicle the start does nothing, so the booster's time then runs
// with no visible effect.
void VehicleBoosterZ::Boost(PlayerQv& player) {
    if (CharacterGraphicQv* graphic = player.Graphic(); graphic && Vehicle) graphic->SetVehicle(Vehicle);
}
void VehicleBoosterZ::RemoveBoost(PlayerQv& player) {
    // Another vehicle put on since stays on.
    CharacterGraphicQv* graphic = player.Graphic();
    if (graphic && graphic->CurrentVehicle == Vehicle) graphic->RemoveVehicle();
}
