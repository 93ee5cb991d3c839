/*
 * The base list's Display drives this grid: it calls OnItemDisplayed for each shown card, which
 * turns the index into a cell, and then OnDisplay once, which sets the content's height from the
 * number of cards in use.
 */
#include "game/ui/shop/SelectSkinListQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void SelectSkinListQv::Fields(engine::FieldVisitor& v) {
    ListItemView::Fields(v);
    v("columns", columns);
    v("cellSize", cellSize);
    v("padding", padding);
}

void SelectSkinListQv::OnItemDisplayed(SkinItemQv& item, int index) {
    auto* rect = item.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const int cols = std::max(1, columns);
    const int col = index % cols;
    const int row = index / cols;
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    // Cells are measured to their centres, to match the pivot. With the default sizes, index 5 is
    // column 1, row 1: x = 20 + 400 * 1.5 = 620, y = -(20 + 520 * 1.5) = -800.
    rect->anchoredPosition = {padding + cellSize.x * (static_cast<float>(col) + 0.5f),
                              -(padding + cellSize.y * (static_cast<float>(row) + 0.5f))};
}

void SelectSkinListQv::OnDisplay() {
    engine::Transform* parent = itemParent ? itemParent.Get() : &GetTransform();
    auto* rect = parent->GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const int cols = std::max(1, columns);
    // Rounds up so a part-filled last row counts: 9 cards in 4 columns give (9 + 3) / 4 = 3 rows,
    // and no cards give 0.
    const int rows = (static_cast<int>(UsingItems().size()) + cols - 1) / cols;
    rect->sizeDelta.y = padding * 2 + cellSize.y * static_cast<float>(rows);
}
