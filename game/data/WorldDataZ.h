#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/InteractDataZ.h"
#include "game/data/ItemDataZ.h"
#include "game/data/ListBaseData.h"
#include "game/data/ObstacleDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/StateDataZ.h"

// One world: its rooms in play order (Datas) and the records of what the world remembers.
// Its own unlocked flag is "world_unlocked_" + ID (not the feature keys).
class WorldDataZ : public ListBaseData<RoomDataZ> {
public:
    void Fields(engine::FieldVisitor& v) override;

    std::string UNLOCK_KEY() const { return "world_unlocked_" + ID; }
    bool IsUnlocked() const;
    void SetIsUnlocked(bool value);

    // Scanning from the last room back, the first unlocked one; room 0 when none is (nullptr
    // only for a world without rooms).
    std::shared_ptr<RoomDataZ> GetLastUnlockedRoom() const;
    // Its index in Datas; 0 when none is unlocked.
    int GetLastUnlockedRoomIndex() const;
    // The room at `stageIndex`; room 0 for any index outside the list.
    std::shared_ptr<RoomDataZ> GetStage(int stageIndex) const;
    // Starts the world over: rooms, interaction flags, item creators and obstacles back to their
    // defaults. Item quantities and the world's own flag stay.
    void ResetData() override;

    std::vector<std::shared_ptr<ItemDataZ>> Items;          // the items of this world
    std::vector<std::shared_ptr<StateDataZ>> ItemCreators;  // item creators' taken flags
    std::vector<std::shared_ptr<InteractDataZ>> SaveDatas;  // interactables' used flags
    std::vector<std::shared_ptr<ObstacleDataZ>> Obstacles;  // obstacles that consume items
    bool DefaultUnlock = false;

    // The world being played (the gameplay manager's current world), or nullptr. The gameplay
    // manager installs the source when it is set up and removes it (nullptr) when destroyed.
    static std::shared_ptr<WorldDataZ> Current();
    static void SetCurrentSource(std::function<std::shared_ptr<WorldDataZ>()> source);
};
