#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseGUI.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

// The in-game overlay: pause, shop, hide and view buttons over the touch controls. Lives for the
// whole run; the session shows it when play begins, on every revive and when the player is
// re-activated, and closes it on death, restart and deactivation.
class PlayGUIQv : public KeloExtension::GUI::BaseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Wires the buttons, shows the walk set, listens to the graphic's fly toggle and the look
    // panel, and hands storageUI to the player.
    void SetUp() override;

    // Fly/swim set shown iff `isFly`, walk set iff not.
    void ToggleFly(bool isFly);
    // The data manager's view toggle.
    void ToggleView();
    // Hides (alpha 0) or shows (alpha 1) the overlay; its buttons stay active while invisible.
    void ToggleAlpha();
    void OnClickPauseButton();
    // Back during play: the pause button's screen opens.
    bool OnBack() override;
    void OnClickShopButton();
    // A look drag [screen pixels]: the first one after the screen starts hides the camera hint.
    void OnUseRotate(glm::vec2 delta);
    // The camera hint also goes after cameraHintSeconds of play without a drag.
    void Update() override;

    bool IsShowing() const { return isShowing; }
    bool IsSkipOffered() const;

    engine::Ref<engine::Selectable> pauseButton, shopButton, toggleAlphaButton, toggleViewButton;
    // Shown after deathsBeforeSkip deaths in one room (counted until a room is reached, a world
    // scene starts, the game restarts or a skip is taken); opens the skip offer.
    engine::Ref<engine::Selectable> skipButton;
    engine::Ref<engine::GameObject> flyGroup, normalGroup;
    engine::Ref<engine::GameObject> cameraTutorial;
    float cameraHintSeconds = 10;  // [s of game time]
    // First-run hints at the joystick and the jump button; each goes, for good (saved as
    // MOVE_HINT_DONE / JUMP_HINT_DONE), at the player's first move or first jump.
    engine::Ref<engine::GameObject> moveHint, jumpHint;
    engine::Ref<engine::GameObject> storageUI;
    // Deaths in one room after which the skip button shows (0: never).
    int deathsBeforeSkip = 3;

    bool isShowing = true;
    bool isUseRotateCameraTemp = false;

    // Screens reached from the play screen that live in other folders; while one is empty its
    // button does nothing.
    static inline std::function<void()> OpenSettingScreen;
    static inline std::function<void()> OpenShopScreen;
    // Hands the inventory bar to the player (connected by the player's storage).
    static inline std::function<void(engine::GameObject* storageUI)> GiveStorageUI;

    static constexpr const char* MOVE_HINT_DONE = "hint_move_done";
    static constexpr const char* JUMP_HINT_DONE = "hint_jump_done";

private:
    void OnPlayerDied();
    void OnRoomChanged();
    void RefreshSkipButton();

    engine::Subscription pauseClick_, shopClick_, alphaClick_, viewClick_, skipClick_;
    void HideCameraHint();
    void EndHint(engine::GameObject* hint, const char* key);

    engine::Subscription flySub_, lookSub_, deadSub_, reachSub_, restartSub_, initMapSub_, skippedSub_;
    engine::Subscription moveSub_, jumpSub_;
    int deathsInRoom_ = 0;
    float hintShownFor_ = 0;  // game time the camera hint has been up [s]
};
