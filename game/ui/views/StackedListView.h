#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/views/ListItemView.h"

namespace KeloExtension::GUI {

// A list view whose rows stack top-down in the list's content at a fixed pitch (rows anchored at
// the top centre), with the content made as tall as its rows so a scroll view around it scrolls.
template <class T, class S>
class StackedListView : public ListItemView<T, S> {
public:
    void Fields(engine::FieldVisitor& v) override {
        ListItemView<T, S>::Fields(v);
        v("rowHeight", rowHeight);
        v("padding", padding);
    }

    float rowHeight = 190;  // [canvas units] row pitch
    float padding = 20;     // [canvas units] above the first row and below the last

protected:
    void OnItemDisplayed(T& item, int index) override {
        if (auto* rect = item.template GetComponent<engine::RectTransform>()) {
            rect->anchorMin = {0.5f, 1.0f};
            rect->anchorMax = {0.5f, 1.0f};
            rect->pivot = {0.5f, 1.0f};
            rect->anchoredPosition = {0.0f, -(padding + rowHeight * static_cast<float>(index))};
        }
    }
    void OnDisplay() override {
        engine::Transform* parent = this->itemParent ? this->itemParent.Get() : &this->GetTransform();
        if (auto* rect = parent->GetGameObject().template GetComponent<engine::RectTransform>())
            rect->sizeDelta.y = padding * 2 + rowHeight * static_cast<float>(this->UsingItems().size());
    }
};

}  // namespace KeloExtension::GUI
