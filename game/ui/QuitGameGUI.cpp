/*
 * Confirmation pop-up whose quit button leads through QuitGame to a replaceable quit function, at
 * most once per opening.
 */
#include "game/ui/QuitGameGUI.h"

#include "engine/platform/Application.h"
#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"

namespace KeloExtension::GUI {

std::function<void()> QuitGameGUI::QuitApplication = [] { engine::Application::Quit(); };

void QuitGameGUI::Fields(engine::FieldVisitor& v) {
    BasePopupGUI::Fields(v);
    v("quitButton", quitButton);
}

void QuitGameGUI::SetUp() {
    BasePopupGUI::SetUp();
    quitClick_ = ButtonClick::Subscribe(quitButton.Get(), [this] { QuitGame(); });
}

void QuitGameGUI::Open() {
    // The screen object is reused between openings, so an earlier answer must be cleared or the
    // button would stay dead.
    answered_ = false;
    BasePopupGUI::Open();
}

void QuitGameGUI::QuitGame() {
    if (!IsOpen() || answered_) return;
    answered_ = true;
    Close();
    if (QuitApplication) QuitApplication();
}

}  // namespace KeloExtension::GUI
