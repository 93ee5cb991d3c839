#pragma once

#include <glm/glm.hpp>
#include <string>

#include "game/data/ListBaseData.h"
#include "game/data/LockedFeatureData.h"

// One room of a world. Unlocked means reached: its checkpoint has been touched.
class RoomDataZ : public LockedFeatureData {
public:
    void Fields(engine::FieldVisitor& v) override;

    // "Rooms/" + Name; nothing loads by it (a room's content is part of its world's scene).
    std::string ResourcePath() const { return "Rooms/" + Name; }
    // Logs "reach_room" (room_id, Mode = the current world's Description, view), then Unlock().
    void Reach();

    glm::vec3 ScenePosition{0};     // authoring only
    glm::vec3 SceneEulerAngles{0};  // authoring only
    bool ShowSpeedBooster = false;  // the speed-booster offer may be shown in this room
};

// A plain room list.
class ListRoomDataZ : public ListBaseData<RoomDataZ> {};
