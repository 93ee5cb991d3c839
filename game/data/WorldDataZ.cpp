/*
 * Stores one world's unlocked flag, finds the room to continue from and resets the world's
 * progress. The flag is saved under a key built from the ID, and DefaultUnlock answers until
 * something is saved. Current() asks a function installed from outside, so the data code does not
 * depend on whoever runs the game.
 */
#include "game/data/WorldDataZ.h"

#include "engine/core/Fields.h"
#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

namespace {
// A function-local static is built on first use, so it exists whichever of Current() and
// SetCurrentSource() comes first.
std::function<std::shared_ptr<WorldDataZ>()>& CurrentSource() {
    static std::function<std::shared_ptr<WorldDataZ>()> source;
    return source;
}
}  // namespace

void WorldDataZ::Fields(engine::FieldVisitor& v) {
    ListBaseData<RoomDataZ>::Fields(v);
    v("Items", Items);
    v("ItemCreators", ItemCreators);
    v("SaveDatas", SaveDatas);
    v("Obstacles", Obstacles);
    v("DefaultUnlock", DefaultUnlock);
}

bool WorldDataZ::IsUnlocked() const {
    return SaveExtension::GetBool(UNLOCK_KEY(), DefaultUnlock);
}
void WorldDataZ::SetIsUnlocked(bool value) {
    SaveExtension::SetBool(UNLOCK_KEY(), value);
}

std::shared_ptr<RoomDataZ> WorldDataZ::GetLastUnlockedRoom() const {
    return GetStage(GetLastUnlockedRoomIndex());
}

int WorldDataZ::GetLastUnlockedRoomIndex() const {
    for (int i = static_cast<int>(Datas.size()) - 1; i >= 0; --i) {
        // Gaps are passed over: with rooms 0, 1 and 3 unlocked the answer is 3, although room 2 is
        // locked.
        if (Datas[i] && Datas[i]->IsUnlocked()) return i;
    }
    return 0;
}

std::shared_ptr<RoomDataZ> WorldDataZ::GetStage(int stageIndex) const {
    if (Datas.empty()) return nullptr;
    if (stageIndex < 0 || stageIndex >= static_cast<int>(Datas.size())) return Datas[0];
    return Datas[static_cast<size_t>(stageIndex)];
}

void WorldDataZ::ResetData() {
    for (const auto& room : Datas) {
        if (room) room->ResetData();
    }
    for (const auto& interact : SaveDatas) {
        if (interact) interact->SetIsInteracted(false);
    }
    for (const auto& creator : ItemCreators) {
        if (creator) creator->ResetData();
    }
    for (const auto& obstacle : Obstacles) {
        if (obstacle) obstacle->ResetData();
    }
}

std::shared_ptr<WorldDataZ> WorldDataZ::Current() {
    auto& source = CurrentSource();
    return source ? source() : nullptr;
}

void WorldDataZ::SetCurrentSource(std::function<std::shared_ptr<WorldDataZ>()> source) {
    CurrentSource() = std::move(source);
}
