/*
 * Drives the in-game overlay: its buttons, the first-time hints, the fly and normal control groups
 * and the offer to skip a room. SetUp subscribes to player, room and gameplay events, and from
 * then on those events change what is shown. Deaths are counted per room to decide on the skip
 * button, while Update only times the camera hint. The pause and shop screens are reached through
 * callbacks that may be unset.
 */
#include "game/ui/screens/PlayGUIQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/SaveExtension.h"
#include "game/player/PlayerQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/input/UITouchPanelQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/SkipGUIQv.h"
#include "game/ui/GuiExtension.h"

using KeloExtension::GUI::GuiExtension;

void PlayGUIQv::Fields(engine::FieldVisitor& v) {
    BaseGUI::Fields(v);
    v("pauseButton", pauseButton);
    v("shopButton", shopButton);
    v("toggleAlphaButton", toggleAlphaButton);
    v("toggleViewButton", toggleViewButton);
    v("skipButton", skipButton);
    v("flyGroup", flyGroup);
    v("normalGroup", normalGroup);
    v("cameraTutorial", cameraTutorial);
    v("cameraHintSeconds", cameraHintSeconds);
    v("moveHint", moveHint);
    v("jumpHint", jumpHint);
    v("storageUI", storageUI);
    v("deathsBeforeSkip", deathsBeforeSkip);
}

void PlayGUIQv::SetUp() {
    BaseGUI::SetUp();
    isShowing = true;
    isUseRotateCameraTemp = false;
    using KeloExtension::GUI::ButtonClick;
    pauseClick_ = ButtonClick::Subscribe(pauseButton.Get(), [this] { OnClickPauseButton(); });
    shopClick_ = ButtonClick::Subscribe(shopButton.Get(), [this] { OnClickShopButton(); });
    alphaClick_ = ButtonClick::Subscribe(toggleAlphaButton.Get(), [this] { ToggleAlpha(); });
    viewClick_ = ButtonClick::Subscribe(toggleViewButton.Get(), [this] { ToggleView(); });
    skipClick_ = ButtonClick::Subscribe(skipButton.Get(), [] {
        if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->Open<SkipGUIQv>();
    });
    // Starts with the normal controls; the fly event swaps the groups later.
    ToggleFly(false);
    GuiExtension::Show(cameraTutorial.Get(), true);
    hintShownFor_ = 0;
    using KeloExtension::SaveExtension;
    // Each hint shows until its action has been done once, which is remembered in the save.
    GuiExtension::Show(moveHint.Get(), !SaveExtension::GetBool(MOVE_HINT_DONE, false));
    GuiExtension::Show(jumpHint.Get(), !SaveExtension::GetBool(JUMP_HINT_DONE, false));
    moveSub_ = PlayerQv::OnMove.Subscribe([this] { EndHint(moveHint.Get(), MOVE_HINT_DONE); });
    jumpSub_ = PlayerQv::OnJump.Subscribe([this] { EndHint(jumpHint.Get(), JUMP_HINT_DONE); });
    flySub_ = CharacterGraphicQv::OnToggleFly.Subscribe([this](bool isFly) { ToggleFly(isFly); });
    lookSub_ = UITouchPanelQv::OnChangeInput.Subscribe([this](glm::vec2 delta) { OnUseRotate(delta); });
    deadSub_ = PlayerQv::OnDead.Subscribe([this] { OnPlayerDied(); });
    reachSub_ =
        CheckPointQv::OnReachRoom.Subscribe([this](const std::shared_ptr<RoomDataZ>&) { OnRoomChanged(); });
    // A restart, a skip and a freshly built map clear the death count just as reaching a room
    // does.
    restartSub_ = GameplayManagerQv::OnRestart.Subscribe([this] { OnRoomChanged(); });
    skippedSub_ = SkipGUIQv::OnSkipped.Subscribe([this] { OnRoomChanged(); });
    initMapSub_ = GameplayManagerQv::OnInitMap.Subscribe([this](CheckPointManagerQv&) { OnRoomChanged(); });
    RefreshSkipButton();
    if (GiveStorageUI) GiveStorageUI(storageUI.Get());
}

void PlayGUIQv::ToggleFly(bool isFly) {
    GuiExtension::Show(flyGroup.Get(), isFly);
    GuiExtension::Show(normalGroup.Get(), !isFly);
}

void PlayGUIQv::ToggleView() {
    DataManagerQv::ToggleView();
}

void PlayGUIQv::ToggleAlpha() {
    isShowing = !isShowing;
    // Only the opacity changes. The object stays active, so events are still handled and the hint
    // timer goes on.
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = isShowing ? 1.0f : 0.0f;
}

// Back acts as the pause button and reports itself handled even when no pause callback is set.
bool PlayGUIQv::OnBack() {
    OnClickPauseButton();
    return true;
}

void PlayGUIQv::OnClickPauseButton() {
    if (OpenSettingScreen) OpenSettingScreen();
}

void PlayGUIQv::OnClickShopButton() {
    if (OpenShopScreen) OpenShopScreen();
}

void PlayGUIQv::OnUseRotate(glm::vec2) {
    HideCameraHint();
}

void PlayGUIQv::Update() {
    // The flag means the camera hint is finished, whether by looking around or by timeout. Unlike
    // the move and jump hints it is not saved, so SetUp shows it again.
    if (isUseRotateCameraTemp) return;
    hintShownFor_ += engine::Time::DeltaTime();
    if (hintShownFor_ >= cameraHintSeconds) HideCameraHint();
}

void PlayGUIQv::HideCameraHint() {
    if (isUseRotateCameraTemp) return;
    isUseRotateCameraTemp = true;
    GuiExtension::Show(cameraTutorial.Get(), false);
}

void PlayGUIQv::EndHint(engine::GameObject* hint, const char* key) {
    // Later moves and jumps stop here once the hint is hidden, so the key is saved only when the
    // hint actually goes away.
    if (!hint || !hint->ActiveSelf()) return;
    hint->SetActive(false);
    KeloExtension::SaveExtension::SetBool(key, true);
}

bool PlayGUIQv::IsSkipOffered() const {
    // Zero or a negative limit turns the offer off. With a limit of 3, the third death in the same
    // room brings up the button.
    return deathsBeforeSkip > 0 && deathsInRoom_ >= deathsBeforeSkip;
}

void PlayGUIQv::OnPlayerDied() {
    // Counted before the refresh, so the button can appear on this very death.
    ++deathsInRoom_;
    RefreshSkipButton();
}

void PlayGUIQv::OnRoomChanged() {
    deathsInRoom_ = 0;
    RefreshSkipButton();
}

void PlayGUIQv::RefreshSkipButton() {
    // Derived anew from the count each time, so the same call shows the button after a death and
    // hides it after a room change.
    if (engine::Selectable* skip = skipButton.Get()) skip->GetGameObject().SetActive(IsSkipOffered());
}
