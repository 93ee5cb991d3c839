/*
 * Gives pop-ups their close buttons, back handling, stacking order and a shared count of open
 * ones. Open first picks a sort order above the other counted pop-ups, then shows the screen and
 * counts it; OnClosed takes it off the count. The flag counted_ ties the two together, so a
 * repeated Open adds nothing to the static total.
 */
#include "game/ui/BasePopupGUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/app/ButtonClick.h"
#include "game/ui/GUIController.h"
#include "game/ui/widgets/ButtonScale.h"

namespace KeloExtension::GUI {

void BasePopupGUI::Fields(engine::FieldVisitor& v) {
    BaseGUI::Fields(v);
    v("closeButtons", closeButtons);
    v("backButton", backButton);
}

void BasePopupGUI::SetUp() {
    BaseGUI::SetUp();
    for (auto& b : closeButtons) {
        auto close = [this] { Close(); };
        // Both casts give null for an unset reference or another kind of Selectable, which then
        // stays unwired.
        if (auto* button = dynamic_cast<engine::Button*>(b.Get())) {
            closeClicks_.push_back(button->OnClick().Subscribe(close));
        } else if (auto* scale = dynamic_cast<ButtonScale*>(b.Get())) {
            closeClicks_.push_back(scale->OnClick().Subscribe(close));
        }
    }
}

bool BasePopupGUI::OnBack() {
    if (ButtonClick::Press(backButton.Get())) return true;
    for (auto& b : closeButtons) {
        if (ButtonClick::Press(b.Get())) return true;
    }
    return true;
}

void BasePopupGUI::RaiseAboveOpenPopups() {
    engine::Canvas* canvas = MainCanvas();
    if (!canvas) return;
    // Captured before the first raise, so every Open starts from the template's value: authored 10
    // with another pop-up open at 10 gives 11, and 10 again once that one has closed.
    if (!sortOrderKnown_) {
        authoredSortOrder_ = canvas->sortOrder;
        sortOrderKnown_ = true;
    }
    int order = authoredSortOrder_;
    if (GUIController::Exists()) {
        for (auto& [name, gui] : GUIController::Ins()->instantiatedGUIs) {
            auto* other = dynamic_cast<BasePopupGUI*>(gui.Get());
            if (!other || other == this || !other->counted_) continue;
            if (engine::Canvas* c = other->MainCanvas()) order = std::max(order, c->sortOrder + 1);
        }
    }
    canvas->sortOrder = order;
}

void BasePopupGUI::Open() {
    RaiseAboveOpenPopups();
    BaseGUI::Open();
    if (!counted_) {
        counted_ = true;
        ++openingCount_;
    }
}

void BasePopupGUI::OnClosed() {
    BaseGUI::OnClosed();
    if (counted_) {
        counted_ = false;
        // ResetOpeningCount may have zeroed the total while this pop-up was still counted; the
        // floor keeps it from reaching -1.
        openingCount_ = std::max(0, openingCount_ - 1);
    }
}

}  // namespace KeloExtension::GUI
