/*
 * Shows how many jumps are left and runs a short fill animation after each jump. Both are driven
 * by PlayerQv's static events, which Start subscribes to and OnDestroy drops.
 */
#include "game/player/input/JumpUIQv.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"

void JumpUIQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("jumpText", jumpText);
    v("badge", badge);
    v("reloadImage", reloadImage);
    v("reloadTime", reloadTime);
}

void JumpUIQv::Start() {
    if (engine::Image* image = reloadImage.Get()) image->GetGameObject().SetActive(false);
    countSub_ = PlayerQv::OnUpdateJumpCount.Subscribe([this](int count) { OnChangeJumpCount(count); });
    jumpSub_ = PlayerQv::OnJump.Subscribe([this] { OnJump(); });
    // Fills in the text and badge before the first event arrives, as if no jump had been used.
    OnChangeJumpCount(0);
}

void JumpUIQv::OnDestroy() {
    countSub_.Reset();
    jumpSub_.Reset();
    reload_.Kill();
}

int JumpUIQv::MaxJumpCount() const {
    auto* gm = GameplayManagerQv::Ins();
    engine::GameObject* go = gm ? gm->PlayerObject() : nullptr;
    PlayerQv* player = go ? go->GetComponent<PlayerQv>() : nullptr;
    // Without a manager, player object or player component the limit counts as 1, which keeps the
    // badge hidden.
    return player ? player->maxJumpCount() : 1;
}

void JumpUIQv::OnChangeJumpCount(int jumpCount) {
    engine::Text* text = jumpText.Get();
    if (!text) return;
    int max = MaxJumpCount();
    // With a limit of 2 and one jump used, the text reads x1.
    text->SetText("x" + std::to_string(max - jumpCount));
    engine::GameObject* shown = badge ? badge.Get() : &text->GetGameObject();
    shown->SetActive(max > 1);
}

void JumpUIQv::OnJump() {
    engine::Image* image = reloadImage.Get();
    if (!image) return;
    isReloading = true;
    image->fillAmount = 1;
    image->GetGameObject().SetActive(true);
    // A jump during a running fill starts again from full. Two tweens would both write fillAmount,
    // and the older one would hide the image early.
    reload_.Kill();
    // The callbacks hold a Ref and test it, since the image may be destroyed before the tween
    // ends.
    engine::Ref<engine::Image> ref(image);
    reload_ = engine::Tweens::Value(1.0f, 0.0f, reloadTime,
                                    [ref](float f) {
                                        if (ref) ref->fillAmount = f;
                                    })
                  .SetEase(engine::Ease::Linear)
                  .SetLink(*this)
                  .OnComplete([this, ref] {
                      isReloading = false;
                      if (ref) ref->GetGameObject().SetActive(false);
                  });
}
