#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class CheckPointQv;
class RoomDataZ;

// The room chain of one world scene: its checkpoints in play order (never empty). When the
// scene starts it hands itself to the gameplay manager, which places the player at the current
// room. Look-ups that find nothing answer the first checkpoint.
class CheckPointManagerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Scanning from the last room back, the first unlocked one; rooms[0] when none is.
    CheckPointQv* GetCurrentRoom() const;
    CheckPointQv* GetRoom(const RoomDataZ& data) const;
    CheckPointQv* FindRoom(const std::string& landID) const;
    // Scanning from the last position down to 1, the first locked room whose previous room is
    // unlocked; rooms[0] when there is none.
    CheckPointQv* GetNextRoom() const;
    CheckPointQv* GetLastRoom() const;
    bool IsLastRoom(const RoomDataZ& data) const;
    std::vector<std::shared_ptr<RoomDataZ>> GetAllRoomData() const;
    // The ID of the current room ("" without rooms), for the "room_id" analytics parameter.
    std::string CurrentRoomID() const;

    // Shows every checkpoint before the reached one as reached.
    void OnReachRoom(const std::shared_ptr<RoomDataZ>& roomData);

    std::vector<engine::Ref<CheckPointQv>> rooms;
    // The scene's parkour areas, handed over when the map initialises.
    std::vector<engine::Ref<engine::Behaviour>> areas;

private:
    CheckPointQv* At(size_t index) const;
    engine::Subscription reachRoom_;
};
