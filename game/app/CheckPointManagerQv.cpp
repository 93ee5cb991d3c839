/*
 * Answers which room is current, next or last from the order of the chain and each room's unlocked
 * state, so it stores no progress itself. Start hands the chain to the gameplay manager, then
 * listens for reached rooms to update the look of the earlier ones. At gives null for an index
 * past the end or an empty reference, which lets the scans skip gaps.
 */
#include "game/app/CheckPointManagerQv.h"

#include "engine/core/Log.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/RoomDataZ.h"

void CheckPointManagerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("rooms", rooms);
    v("areas", areas);
}

void CheckPointManagerQv::Start() {
    if (rooms.empty()) engine::Log::Error("CheckPointManagerQv: the room chain has no checkpoint");
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->InitMap(*this);
    reachRoom_ = CheckPointQv::OnReachRoom.Subscribe(
        [this](const std::shared_ptr<RoomDataZ>& room) { OnReachRoom(room); });
}

void CheckPointManagerQv::OnDestroy() {
    // OnReachRoom is static and outlives the scene, so the listener must go with this object.
    reachRoom_.Reset();
}

CheckPointQv* CheckPointManagerQv::At(size_t index) const {
    return index < rooms.size() ? rooms[index].Get() : nullptr;
}

static bool Unlocked(const CheckPointQv* c) {
    return c && c->Data && c->Data->IsUnlocked();
}

CheckPointQv* CheckPointManagerQv::GetCurrentRoom() const {
    // Testing before the decrement keeps the unsigned index from wrapping: three rooms give 2, 1,
    // 0 and an empty chain gives no pass.
    for (size_t i = rooms.size(); i-- > 0;) {
        if (Unlocked(At(i))) return At(i);
    }
    return At(0);
}

CheckPointQv* CheckPointManagerQv::GetRoom(const RoomDataZ& data) const {
    return FindRoom(data.ID);
}

CheckPointQv* CheckPointManagerQv::FindRoom(const std::string& landID) const {
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (At(i) && At(i)->IsMine(landID)) return At(i);
    }
    return At(0);
}

CheckPointQv* CheckPointManagerQv::GetNextRoom() const {
    // With rooms 0 and 1 of four unlocked, 3 fails because 2 is locked, and 2 is returned because
    // 1 is unlocked.
    for (size_t i = rooms.size(); i-- > 1;) {
        CheckPointQv* room = At(i);
        if (room && room->Data && !room->Data->IsUnlocked() && Unlocked(At(i - 1))) return room;
    }
    return At(0);
}

CheckPointQv* CheckPointManagerQv::GetLastRoom() const {
    return rooms.empty() ? nullptr : At(rooms.size() - 1);
}

bool CheckPointManagerQv::IsLastRoom(const RoomDataZ& data) const {
    CheckPointQv* last = GetLastRoom();
    return last && last->IsMine(data);
}

std::vector<std::shared_ptr<RoomDataZ>> CheckPointManagerQv::GetAllRoomData() const {
    std::vector<std::shared_ptr<RoomDataZ>> out;
    for (size_t i = 0; i < rooms.size(); ++i) out.push_back(At(i) ? At(i)->Data : nullptr);
    return out;
}

std::string CheckPointManagerQv::CurrentRoomID() const {
    CheckPointQv* room = GetCurrentRoom();
    return room && room->Data ? room->Data->ID : std::string();
}

void CheckPointManagerQv::OnReachRoom(const std::shared_ptr<RoomDataZ>& roomData) {
    if (!roomData) return;
    for (size_t i = 0; i < rooms.size(); ++i) {
        CheckPointQv* room = At(i);
        if (!room) continue;
        // The reached room has already changed its own look in Reach.
        if (room->IsMine(*roomData)) break;
        room->Toggle(true);
    }
}
