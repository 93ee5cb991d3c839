#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"
#include "game/world/interact/ChestItemQv.h"

namespace engine {
class GameObject;
}
class ItemDataZ;
class ItemQv;
class LockedFeatureData;

// Puts an item in the world and gives it to the player once: the player standing in its
// trigger volume takes it (with the pick-up action when needCollectAction). lockData's unlocked
// flag remembers that it was taken, so a taken item never comes back, also after a restart of
// the program. Inside a chest it waits for the chest to open.
class ItemCreatorQv : public ChestItemQv, public IPlayerStayTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnPlayerStay(PlayerQv& player) override;

    // Taken: saved, the hint hidden.
    void Collected();

    std::shared_ptr<LockedFeatureData> lockData;
    std::shared_ptr<ItemDataZ> itemData;
    engine::Ref<engine::GameObject> guide;  // hint shown while the item waits; may be empty
    bool needCollectAction = true;
    engine::Ref<ItemQv> createdItem;
    bool isCollected = false;
};
