/*
 * Turns collider contacts, told apart by tag, into the player's swim state, the play screen's fly
 * controls and the underwater look. The player, the screen and the effect are looked up through
 * their managers at each event, so a missing one just skips its step. Swimming and the look are
 * switched on from the stay callback rather than on entry, so later contact reports restore them
 * if they were cleared inside the water.
 */
#include "game/player/UnderWaterTriggerQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/app/AppManagerQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/screens/PlayGUIQv.h"

namespace {

constexpr const char* kWaterLevel = "WaterLevel";  // the player's water-line marker
constexpr const char* kMainCamera = "MainCamera";

PlayerQv* Player() {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    return gameplay ? gameplay->player.Get() : nullptr;
}

void ShowFlyControls(bool show) {
    AppManagerQv* app = AppManagerQv::Ins();
    auto* play = app ? dynamic_cast<PlayGUIQv*>(app->playGUI.Get()) : nullptr;
    if (play && play->GetGameObject().ActiveInHierarchy()) play->ToggleFly(show);
}

void ShowWaterEffect(bool show) {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    if (engine::Behaviour* effect = gameplay ? gameplay->waterEffect.Get() : nullptr)
        effect->SetEnabled(show);
}

}  // namespace

void UnderWaterTriggerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("waterClip", waterClip);
    v("exitJumpForce", exitJumpForce);
}

void UnderWaterTriggerQv::Start() {
    // A camera that starts inside the volume gets the look back with its first stay report.
    ShowWaterEffect(false);
}

void UnderWaterTriggerQv::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(kWaterLevel) || !waterClip) return;
    if (auto* audio = KeloExtension::Audio::AudioManager::Ins()) audio->PlaySFX(waterClip);
}

void UnderWaterTriggerQv::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& go = other.GetGameObject();
    if (go.CompareTag(kMainCamera)) {
        ShowWaterEffect(true);
    } else if (go.CompareTag(kWaterLevel)) {
        PlayerQv* player = Player();
        // On a ladder the swim state is left as it is, neither started nor ended.
        if (!player || player->IsClimbingLadder) return;
        // Tested before the flag is set, so the controls are requested once per swim and not at
        // every stay report.
        if (!player->IsSwimming) ShowFlyControls(true);
        player->IsSwimming = true;
    }
}

void UnderWaterTriggerQv::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& go = other.GetGameObject();
    if (go.CompareTag(kMainCamera)) {
        ShowWaterEffect(false);
    } else if (go.CompareTag(kWaterLevel)) {
        ShowFlyControls(false);
        if (PlayerQv* player = Player()) player->LeaveWater(exitJumpForce);
    }
}
