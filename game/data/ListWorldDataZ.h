#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ListBaseData.h"
#include "game/data/WorldDataZ.h"

// Every world in play order; world 0 is the start world. Look-ups that find nothing fall back to
// world 0 (or its room 0); they return nullptr only when the list itself has no world.
class ListWorldDataZ : public ListBaseData<WorldDataZ> {
public:
    std::shared_ptr<WorldDataZ> WorldStart() const;
    // Room 0 of world 0.
    std::shared_ptr<RoomDataZ> FirstLand() const;
    // The first world with a room of that ID; world 0 when none has.
    std::shared_ptr<WorldDataZ> FindWorld(const std::string& roomID) const;
    // The current world's last unlocked room when a world is being played, else world 0's.
    std::shared_ptr<RoomDataZ> GetLastUnlockedRoom() const;
    int GetLastUnlockedStageIndex() const;
    // The world of GetLastUnlockedRoom().
    std::shared_ptr<WorldDataZ> PlayingWorld() const;
    // Scanning from the last world back, the first whose "world_unlocked_" flag is set; world 0.
    std::shared_ptr<WorldDataZ> GetLastUnlockedWorld() const;
    // Every room of every world, world by world.
    std::vector<std::shared_ptr<RoomDataZ>> AllRooms() const;

    // "selected_world_id", default "".
    static std::string SelectedWorldID();
    static void SetSelectedWorldID(const std::string& id);
    static bool IsSelectedWorld() { return !SelectedWorldID().empty(); }

private:
    std::shared_ptr<WorldDataZ> CurrentOrStart() const;
};
