#pragma once

#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

class SelectSkinListQv;

// The skin shop, opened from the play screen's SKINS button: every skin of the player's skin list
// as a card to buy with coins, earn by an ad, or put on. Holds a pause while open.
class SkinGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Opens, logs "show_select_skin" and shows every skin of the skin list.
    void Open() override;

    engine::Ref<SelectSkinListQv> list;
};
