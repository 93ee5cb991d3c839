#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseGUI.h"

namespace engine {
class Selectable;
}

namespace KeloExtension::GUI {

// A screen with close buttons, counted in OpeningCount while open.
// Draw order: a pop-up's canvas keeps the sortOrder of its template unless another pop-up is
// open with an equal or higher one; then it opens one above the highest, so a pop-up opened
// later always draws (and takes touches) above the ones already open.
class BasePopupGUI : public BaseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Open() override;
    void OnClosed() override;
    // Presses backButton, else the first close button that can be pressed, as a finger would; a
    // pop-up with neither (a choice that must be made) keeps the back action and stays open.
    bool OnBack() override;
    // From its Open to the end of its close.
    bool IsOpen() const { return counted_; }

    // Open pop-ups: each open pop-up counts once, from its Open to the end of its close.
    static int OpeningCount() { return openingCount_; }
    static bool HasOpeningPopup() { return openingCount_ > 0; }
    // Test and tool hook: forget every count (a new run).
    static void ResetOpeningCount() { openingCount_ = 0; }

    // Buttons (Button or ButtonScale) that close the pop-up.
    std::vector<engine::Ref<engine::Selectable>> closeButtons;
    // The button the back action presses when it is not the first close button (e.g. a
    // checkpoint screen's "continue").
    engine::Ref<engine::Selectable> backButton;

private:
    void RaiseAboveOpenPopups();
    static inline int openingCount_ = 0;
    bool counted_ = false;  // this pop-up is in openingCount_
    int authoredSortOrder_ = 0;
    bool sortOrderKnown_ = false;
    std::vector<engine::Subscription> closeClicks_;
};

}  // namespace KeloExtension::GUI
