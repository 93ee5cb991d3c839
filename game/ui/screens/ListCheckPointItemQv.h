#pragma once

#include <memory>

#include "game/ui/screens/CheckPointItemQv.h"
#include "game/ui/views/StackedListView.h"

class RoomDataZ;

// The room map's list: one CheckPointItemQv per room, stacked top-down in the list's content
// (rows anchored at the top), the content as tall as the rows so it scrolls.
class ListCheckPointItemQv
    : public KeloExtension::GUI::StackedListView<CheckPointItemQv, std::shared_ptr<RoomDataZ>> {};
