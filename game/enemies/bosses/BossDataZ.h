#pragma once

#include "game/data/BaseData.h"

// A boss's saved defeat: "boss_defeated_" + ID, false until the boss first falls.
class BossDataZ : public BaseData {
public:
    std::string DefeatedKey() const { return "boss_defeated_" + ID; }
    bool IsDefeated() const;
    void SetIsDefeated(bool value);
    void ResetData() override { SetIsDefeated(false); }
};
