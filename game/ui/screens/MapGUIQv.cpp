/*
 * Gathers the rooms afresh at each opening and passes them to the list.
 */
#include "game/ui/screens/MapGUIQv.h"

#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/ui/screens/ListCheckPointItemQv.h"

void MapGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("listItem", listItem);
}

void MapGUIQv::Open() {
    BasePauseGUI::Open();
    std::vector<std::shared_ptr<RoomDataZ>> rooms;
    DataManagerQv* data = DataManagerQv::Ins();
    if (data && data->Worlds) rooms = data->Worlds->AllRooms();
    // Null entries go before display, so no row is made without a room; the rest keep their order.
    std::erase_if(rooms, [](const std::shared_ptr<RoomDataZ>& r) { return !r; });
    if (ListCheckPointItemQv* list = listItem.Get()) list->Display(rooms);
}
