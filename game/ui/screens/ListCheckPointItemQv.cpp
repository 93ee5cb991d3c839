/*
 * Places the rows by index and sizes their container to match, using the same pitch and padding
 * for both.
 */
#include "game/ui/screens/ListCheckPointItemQv.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ListCheckPointItemQv::Fields(engine::FieldVisitor& v) {
    ListItemView::Fields(v);
    v("rowHeight", rowHeight);
    v("padding", padding);
}

void ListCheckPointItemQv::OnItemDisplayed(CheckPointItemQv& item, int index) {
    if (auto* rect = item.GetComponent<engine::RectTransform>()) {
        rect->anchorMin = {0.5f, 1.0f};
        rect->anchorMax = {0.5f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        // With the defaults, row 0 sits at -20 and row 2 at -(20 + 190 * 2) = -400; y is negative
        // because rows hang down from the top edge.
        rect->anchoredPosition = {0.0f, -(padding + rowHeight * static_cast<float>(index))};
    }
}

void ListCheckPointItemQv::OnDisplay() {
    engine::Transform* parent = itemParent ? itemParent.Get() : &GetTransform();
    if (auto* rect = parent->GetGameObject().GetComponent<engine::RectTransform>()) {
        // Three rows give 20 * 2 + 190 * 3 = 610; an empty list keeps just the padding, 40.
        rect->sizeDelta.y = padding * 2 + rowHeight * static_cast<float>(UsingItems().size());
    }
}
