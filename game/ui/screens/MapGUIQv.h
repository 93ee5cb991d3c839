#pragma once

#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

class ListCheckPointItemQv;

// The developer room map (key M, or the tester panel): every room of every world, world by
// world, each with a teleport button.
class MapGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Pauses and lists the rooms (an empty list while the data lists are not in).
    void Open() override;

    engine::Ref<ListCheckPointItemQv> listItem;
};
