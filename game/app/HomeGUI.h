#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Selectable;
}

// The home screen (a pausing pop-up): its start button opens the save screen, and closing the
// save screen closes this one (whose close callback begins loading).
class HomeGUI : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void OnOpened() override;
    void Close() override;
    // Back on the home screen asks before quitting (QuitGameGUI).
    bool OnBack() override;

    engine::Ref<engine::Selectable> startGame;

private:
    void OnStartGame();
    // The logo and PLAY slide in again once an app-open ad that covered the screen is gone: at
    // boot that ad shows at once, so the opening slide-in played unseen under it.
    void ReplaySlideIn();
    engine::Subscription startClick_;
    engine::Subscription adClosed_;
    bool settled_ = false;  // the show animation has ended and no close has begun
};
