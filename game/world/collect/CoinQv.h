#pragma once

#include <memory>
#include <string>

#include "game/util/RecyclableObject.h"

namespace engine {
class AudioClip;
}

// A coin on the course: touching it takes it (gone with a sound) and puts rewardValue coins in
// the player's purse, which the coin bar shows flying in. With an `ID` it is taken once for good:
// "coin_taken_" + ID is saved at the moment it is taken, so it stays gone after a replay or a
// restart of the program (a full restart of the game brings every coin back).
class CoinQv : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    std::string TakenKey() const { return "coin_taken_" + ID; }
    bool IsTaken() const;

    int rewardValue = 1;
    std::shared_ptr<engine::AudioClip> collectSound;
    std::string ID;  // unique across the game's coins; empty: comes back with every scene start

    // Coins taken since the program started (for the log line and tests).
    static inline int takenThisRun = 0;
};
