/*
 * Fills in the two choices the timed offer leaves open: what acceptance does and which placement
 * the ad uses.
 */
#include "game/ui/screens/ReviveGUIQv.h"

#include "game/app/CheckPointManagerQv.h"
#include "game/app/GameplayManagerQv.h"

void ReviveGUIQv::Accept() {
    // The ad answer has already ended the opening by now, so this is a plain close and not a
    // refusal.
    Close();
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->Revive();
}

std::string ReviveGUIQv::AdsPlacement() const {
    auto* gameplay = GameplayManagerQv::Ins();
    CheckPointManagerQv* rooms = gameplay ? gameplay->RoomManager() : nullptr;
    return "revive_" + (rooms ? rooms->CurrentRoomID() : std::string());
}
