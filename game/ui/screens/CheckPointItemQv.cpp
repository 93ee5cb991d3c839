/*
 * Keeps one map row in step with the room it holds: ResetView reads HoldingData afresh on each
 * call, and the button hands the same room to the gameplay manager.
 */
#include "game/ui/screens/CheckPointItemQv.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/RoomDataZ.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/MapGUIQv.h"

void CheckPointItemQv::Fields(engine::FieldVisitor& v) {
    ItemView::Fields(v);
    v("teleportButton", teleportButton);
    v("nameText", nameText);
    v("stateText", stateText);
    v("reachedMark", reachedMark);
    v("lockedMark", lockedMark);
}

void CheckPointItemQv::Awake() {
    teleportClick_ = KeloExtension::GUI::ButtonClick::Subscribe(teleportButton.Get(), [this] { Teleport(); });
}

void CheckPointItemQv::SetData(const std::shared_ptr<RoomDataZ>& data, int index) {
    ItemView::SetData(data, index);
}

// A null room is drawn as a locked one with an empty name. One flag drives both marks, so when
// both are set exactly one is active after a refresh.
void CheckPointItemQv::ResetView() {
    const RoomDataZ* room = HoldingData.get();
    if (engine::Text* text = nameText.Get()) text->SetText(room ? room->Name : std::string());
    const bool reached = room && room->IsUnlocked();
    if (engine::GameObject* mark = reachedMark.Get()) mark->SetActive(reached);
    if (engine::GameObject* mark = lockedMark.Get()) mark->SetActive(!reached);
    if (engine::Text* text = stateText.Get()) text->SetText(reached ? "Reached" : "Not reached yet");
}

void CheckPointItemQv::Teleport() {
    // The local copy keeps the room alive and fixed for Go, whatever closing the map does to this
    // row.
    std::shared_ptr<RoomDataZ> room = HoldingData;
    if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->Close<MapGUIQv>();
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->Go(room);
}
