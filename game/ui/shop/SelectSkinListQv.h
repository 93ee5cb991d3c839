#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "game/ui/shop/SkinItemQv.h"
#include "game/ui/views/ListItemView.h"

class ShopDataZ;

// The skin shop's list: one SkinItemQv card per skin record, laid out in rows of `columns`
// cells from the top-left of the list's content, which grows to hold every row (it scrolls).
class SelectSkinListQv : public KeloExtension::GUI::ListItemView<SkinItemQv, std::shared_ptr<ShopDataZ>> {
public:
    void Fields(engine::FieldVisitor& v) override;

    int columns = 4;
    glm::vec2 cellSize{400, 520};  // [canvas units] card pitch
    float padding = 20;            // [canvas units] around the grid

protected:
    void OnItemDisplayed(SkinItemQv& item, int index) override;
    void OnDisplay() override;
};
