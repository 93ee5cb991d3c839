#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseGUI.h"

namespace engine {
class Selectable;
}

// The view choice of the home scene: first-person or third-person, then play.
class StartGUIQv : public KeloExtension::GUI::BaseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    // The view must be chosen: back does nothing while this is up.
    bool OnBack() override { return true; }

    // Sets the view and marks it chosen through the progress values (raising OnChangeView), logs
    // "first_select_view", closes the screen and starts play.
    void SelectView(bool isTPS);

    engine::Ref<engine::Selectable> fpsButton;
    engine::Ref<engine::Selectable> tpsButton;

private:
    engine::Subscription fpsClick_, tpsClick_;
};
