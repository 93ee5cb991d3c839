#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseGUI.h"

namespace engine {
class Selectable;
}

// The first-run view choice during play: opened by the play screen while no view has been chosen
// yet (the home screen's choice sets the same flag).
class SelectViewGUIQv : public KeloExtension::GUI::BaseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Open() override;
    // The view must be chosen: back does nothing while this is up.
    bool OnBack() override { return true; }

    // Saves the view (third-person when `value`) and that a view was chosen, logs
    // "first_select_view" with the view, closes.
    void SelectView(bool value);

    engine::Ref<engine::Selectable> tpsButton, fpsButton;

private:
    engine::Subscription tpsClick_, fpsClick_;
    bool chosen_ = false;  // one choice per opening
};
