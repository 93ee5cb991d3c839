/*
 * Asks whether to continue a world or start it over, then loads it behind a flash. The gate
 * supplies the world through the second SetUp, and both answers end in ContinueWorld.
 */
#include "game/ui/screens/ContinueGUI.h"

#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/app/WorldLoaderQv.h"
#include "game/data/WorldDataZ.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/FlashGUIQv.h"

void ContinueGUI::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("continueBtn", continueBtn);
    v("restartBtn", restartBtn);
}

void ContinueGUI::SetUp() {
    BasePauseGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    continueClick_ = ButtonClick::Subscribe(continueBtn.Get(), [this] { ContinueWorld(); });
    restartClick_ = ButtonClick::Subscribe(restartBtn.Get(), [this] { StartOverWorld(); });
}

void ContinueGUI::SetUp(const std::shared_ptr<WorldDataZ>& value) {
    world = value;
}

void ContinueGUI::ContinueWorld() {
    if (!isPaused) return;  // closed already: one answer per question
    std::shared_ptr<WorldDataZ> target = world;
    // Captures the world and not the screen, because with a flash this step runs after the screen
    // has closed. A null world or a missing loader makes it do nothing.
    auto load = [target] {
        if (auto* loader = WorldLoaderQv::Ins(); loader && target) loader->LoadWorld(target, nullptr);
    };
    FlashGUIQv* flash = nullptr;
    if (auto* gui = KeloExtension::GUI::GUIController::Ins()) flash = gui->GetGUI<FlashGUIQv>();
    // The flash starts first and this screen closes under it: the world never shows bare
    // between the question and the cover.
    if (flash) {
        flash->Flash(std::move(load));
        Close();
    } else {
        // Without a flash screen nothing covers the switch, so the load follows directly.
        Close();
        load();
    }
}

void ContinueGUI::StartOverWorld() {
    if (!isPaused) return;
    // The reset must precede the load, which would otherwise resume at the old room.
    if (world) world->ResetData();
    ContinueWorld();
}
