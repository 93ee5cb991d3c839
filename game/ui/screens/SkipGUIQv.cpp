/*
 * Carries out an accepted skip by closing the offer, asking for the next room and then telling the
 * listeners.
 */
#include "game/ui/screens/SkipGUIQv.h"

#include "game/app/CheckPointManagerQv.h"
#include "game/app/GameplayManagerQv.h"

void SkipGUIQv::Accept() {
    Close();
    // Without a gameplay manager no room changes, yet OnSkipped is still raised.
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->NextRoom();
    OnSkipped.Raise();
}

std::string SkipGUIQv::AdsPlacement() const {
    auto* gameplay = GameplayManagerQv::Ins();
    // With no room manager the placement is just "skip_level_".
    CheckPointManagerQv* rooms = gameplay ? gameplay->RoomManager() : nullptr;
    return "skip_level_" + (rooms ? rooms->CurrentRoomID() : std::string());
}
