/*
 * Plays the feedback of a death when PlayerQv::OnDead is raised: a particle burst, a camera shake
 * and a screen flash. The three do not depend on each other, so a missing player, camera or tint
 * drops only its own part. One tween handle, fade_, serves every flash, and OnDestroy ends both it
 * and the subscription.
 */
#include "game/app/DeathFeedbackQv.h"

#include "engine/core/GameObject.h"
#include "engine/render/ScreenTint.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/VirtualCameraControllerQv.h"
#include "game/world/TrapSfx.h"

void DeathFeedbackQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("burst", burst);
    v("flash", flash);
    v("flashColor", flashColor);
    v("flashSeconds", flashSeconds);
}

void DeathFeedbackQv::Start() {
    if (engine::ScreenTint* tint = flash.Get()) tint->SetEnabled(false);
    deadSub_ = PlayerQv::OnDead.Subscribe([this] { Play(); });
}

void DeathFeedbackQv::OnDestroy() {
    deadSub_.Reset();
    fade_.Kill();
}

void DeathFeedbackQv::Play() {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    if (PlayerQv* player = gameplay ? gameplay->player.Get() : nullptr)
        TrapSfx::Spawn(burst, player->GetTransform().Position() + glm::vec3(0, 1, 0));
    if (auto* camera = VirtualCameraControllerQv::Ins()) camera->CameraSmallShake();
    engine::ScreenTint* tint = flash.Get();
    if (!tint) return;
    // A death during an earlier flash stops that fade first; otherwise two tweens would write the
    // same alpha.
    fade_.Kill();
    tint->color = flashColor;
    tint->SetEnabled(true);
    engine::Ref<engine::ScreenTint> ref(tint);
    // With the default colour the alpha runs from 0.6 to 0 in 0.45 s, while red, green and blue
    // keep these copied values.
    const engine::Color from = flashColor;
    // Real time: the death screen that follows pauses the game, the flash still fades.
    fade_ = engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                               [ref, from](float a) {
                                   if (!ref) return;
                                   ref->color = engine::Color{from.r, from.g, from.b, a};
                                   if (a <= 0.001f) ref->SetEnabled(false);
                               },
                               0.0f, flashSeconds)
                .SetUpdate(true)
                .SetLink(*this);
}
