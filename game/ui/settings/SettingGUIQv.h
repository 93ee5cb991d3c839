#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePopupGUI.h"

namespace engine {
class Selectable;
}
class WorldDataZ;

// The pause pop-up of the play screen: sound, music and vibration switches, the camera sliders,
// the controls screen, home and restart. It holds one pause of the pause counter from its Open
// to its Close (opening it twice holds one; closing it unopened releases none).
class SettingGUIQv : public KeloExtension::GUI::BasePopupGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Open() override;
    void Close() override;

    // The controls screen (SettingCameraGUI) opens and this pop-up closes.
    void OpenCameraSettings();
    // The flash, and at full cover: the home world when homeData is set, otherwise the home
    // screen over the stopped world (its PLAY returns to the last room); this pop-up closes.
    void GoHome();
    // Closes, then opens the restart question.
    void RestartGame();

    bool IsHoldingPause() const { return holdsPause_; }

    engine::Ref<engine::Selectable> settingCamera, homeBtn, restartBtn;
    std::shared_ptr<WorldDataZ> homeData;

private:
    void ShowHomeScreen();
    engine::Subscription cameraClick_, homeClick_, restartClick_;
    bool holdsPause_ = false;
};
