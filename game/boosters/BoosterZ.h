#pragma once

#include <memory>
#include <string>

#include "game/data/BaseData.h"
#include "game/data/ListBaseData.h"

class PlayerQv;
class VehicleDataZ;

// A timed advantage for the player (speed, double jump, shield, a vehicle...). The booster
// manager applies it for TimeUse seconds of game time: Boost when it starts, RemoveBoost when it
// ends. Authored once; no saved state.
class BoosterZ : public BaseData {
public:
    void Fields(engine::FieldVisitor& v) override;

    virtual void Boost(PlayerQv& player) = 0;
    virtual void RemoveBoost(PlayerQv& player) = 0;

    std::string Usage;  // usage text for display
    int TimeUse = 0;    // [s, game time] how long it lasts; above 0
    int Price = 0;      // coins, shown on offers
};

// The player runs faster (PlayerQv::IsSpeedUp).
class SpeedBoosterZ final : public BoosterZ {
public:
    void Boost(PlayerQv& player) override;
    void RemoveBoost(PlayerQv& player) override;
};

// A second jump in the air (PlayerQv::DoubleJumpOn).
class DoubleJumpBoosterZ final : public BoosterZ {
public:
    void Boost(PlayerQv& player) override;
    void RemoveBoost(PlayerQv& player) override;
};

// Traps and enemies cannot hurt the player (PlayerQv::ToggleShield).
class ShieldBoosterZ final : public BoosterZ {
public:
    void Boost(PlayerQv& player) override;
    void RemoveBoost(PlayerQv& player) override;
};

// The player rides Vehicle while it lasts.
class VehicleBoosterZ final : public BoosterZ {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Boost(PlayerQv& player) override;
    void RemoveBoost(PlayerQv& player) override;

    std::shared_ptr<VehicleDataZ> Vehicle;
};

// A higher jump; its effect is not settled, so both operations do nothing.
class HighJumpBoosterZ final : public BoosterZ {
public:
    void Boost(PlayerQv&) override {}
    void RemoveBoost(PlayerQv&) override {}
};

// An authored list of boosters (every booster the game offers, for tools and checks).
class ListBoosterZ : public ListBaseData<BoosterZ> {};

// A levelled boost: boostValue + levelIncreaseValue × level.
template <class T>
struct LevelledBoost {
    T boostValue{};
    T levelIncreaseValue{};

    T GetBoostValue(int level) const { return boostValue + levelIncreaseValue * static_cast<T>(level); }
    // "+" when the value at `level` is above 0, else the empty string.
    std::string GetDescriptionPrefix(int level) const { return GetBoostValue(level) > T{} ? "+" : ""; }
    void Fields(engine::FieldVisitor& v) {
        v("boostValue", boostValue);
        v("levelIncreaseValue", levelIncreaseValue);
    }
};
using FloatBooster = LevelledBoost<float>;
using IntBooster = LevelledBoost<int>;
