/*
 * Finds worlds and rooms across the ordered world list and stores the selected world's ID.
 * Questions about progress start at CurrentOrStart(), which prefers the world being played, and
 * then ask that world for its last unlocked room. PlayingWorld() goes from that room back to a
 * world through FindWorld().
 */
#include "game/data/ListWorldDataZ.h"

#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

namespace {
constexpr const char* kSelectedWorldKey = "selected_world_id";
}

std::shared_ptr<WorldDataZ> ListWorldDataZ::WorldStart() const {
    return Datas.empty() ? nullptr : Datas[0];
}

std::shared_ptr<RoomDataZ> ListWorldDataZ::FirstLand() const {
    auto world = WorldStart();
    return world ? world->GetStage(0) : nullptr;
}

// When two worlds hold the same room ID, the earlier one wins.
std::shared_ptr<WorldDataZ> ListWorldDataZ::FindWorld(const std::string& roomID) const {
    for (const auto& world : Datas) {
        if (world && world->Has(roomID)) return world;
    }
    return WorldStart();
}

std::shared_ptr<WorldDataZ> ListWorldDataZ::CurrentOrStart() const {
    if (auto current = WorldDataZ::Current()) return current;
    return WorldStart();
}

std::shared_ptr<RoomDataZ> ListWorldDataZ::GetLastUnlockedRoom() const {
    auto world = CurrentOrStart();
    return world ? world->GetLastUnlockedRoom() : nullptr;
}

int ListWorldDataZ::GetLastUnlockedStageIndex() const {
    auto world = CurrentOrStart();
    // A 0 can also mean that there is no world, so it does not prove that a room exists.
    return world ? world->GetLastUnlockedRoomIndex() : 0;
}

std::shared_ptr<WorldDataZ> ListWorldDataZ::PlayingWorld() const {
    auto room = GetLastUnlockedRoom();
    return room ? FindWorld(room->ID) : WorldStart();
}

std::shared_ptr<WorldDataZ> ListWorldDataZ::GetLastUnlockedWorld() const {
    // Gaps do not stop the scan: with worlds 0 and 2 unlocked and 1 locked, the result is world 2.
    // The world being played has no influence here.
    for (auto it = Datas.rbegin(); it != Datas.rend(); ++it) {
        if (*it && (*it)->IsUnlocked()) return *it;
    }
    return WorldStart();
}

std::vector<std::shared_ptr<RoomDataZ>> ListWorldDataZ::AllRooms() const {
    std::vector<std::shared_ptr<RoomDataZ>> rooms;
    for (const auto& world : Datas) {
        // An empty entry must be passed over before its Datas is read.
        if (!world) continue;
        for (const auto& room : world->Datas) {
            if (room) rooms.push_back(room);
        }
    }
    return rooms;
}

std::string ListWorldDataZ::SelectedWorldID() {
    return SaveExtension::GetString(kSelectedWorldKey, "");
}
void ListWorldDataZ::SetSelectedWorldID(const std::string& id) {
    SaveExtension::SetString(kSelectedWorldKey, id);
}
