#pragma once

#include <memory>

#include "game/ui/screens/CheckPointItemQv.h"
#include "game/ui/views/ListItemView.h"

class RoomDataZ;

// The room map's list: one CheckPointItemQv per room, stacked top-down in the list's content
// (rows anchored at the top), the content as tall as the rows so it scrolls.
class ListCheckPointItemQv
    : public KeloExtension::GUI::ListItemView<CheckPointItemQv, std::shared_ptr<RoomDataZ>> {
public:
    void Fields(engine::FieldVisitor& v) override;

    float rowHeight = 190;  // [canvas units] row pitch
    float padding = 20;     // [canvas units] above the first row and below the last

protected:
    void OnItemDisplayed(CheckPointItemQv& item, int index) override;
    void OnDisplay() override;
};
