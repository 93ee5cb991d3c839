/*
 * Shows a boss's health from three BossQv events: attack start, attack end and health change. The
 * events only set the target hp and the visibility; Update then eases the image's fill toward hp
 * frame by frame.
 */
#include "game/enemies/bosses/BossHPBarQv.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/bosses/BossQv.h"

using KeloExtension::Animation::GraphicState;

void BossHPBarQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("nameText", nameText);
    v("progressImage", progressImage);
    v("updateSpeed", updateSpeed);
    v("anim", anim);
}

void BossHPBarQv::Start() {
    start_ = BossQv::OnStartAttack.Subscribe([this](const std::string& name) { Show(name); });
    end_ = BossQv::OnEndAttack.Subscribe([this] { Close(); });
    update_ = BossQv::OnUpdateHP.Subscribe([this](int current, int total) { UpdateHP(current, total); });
    if (auto* a = anim.Get()) a->SetState(GraphicState::Hidden);
}

void BossHPBarQv::OnDestroy() {
    start_.Reset();
    end_.Reset();
    update_.Reset();
}

void BossHPBarQv::Show(const std::string& bossName) {
    shown_ = true;
    if (auto* a = anim.Get()) a->PlayAnimation(GraphicState::Visible, nullptr);
    if (engine::Text* t = nameText.Get()) t->SetText(bossName);
    // Target and drawn fill both start full, so a bar left low by an earlier fight does not climb
    // back up on screen.
    hp = 1;
    if (engine::Image* image = progressImage.Get()) image->fillAmount = 1;
}

void BossHPBarQv::Close() {
    // Every run starts from the opposite state: a hidden bar asked to hide again would flash.
    if (!shown_) return;
    shown_ = false;
    if (auto* a = anim.Get()) a->PlayAnimation(GraphicState::Hidden, nullptr);
}

void BossHPBarQv::UpdateHP(int current, int total) {
    // The casts avoid integer division: 30 of 120 gives 0.25, not 0. A total of 0 or less gives an
    // empty bar.
    hp = total > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
}

void BossHPBarQv::Update() {
    engine::Image* image = progressImage.Get();
    if (!image) return;
    // Each frame closes a share of the gap: from 1 toward 0.5, with updateSpeed 5 and 0.02 s, the
    // fill drops by 0.05 to 0.95.
    image->fillAmount += (hp - image->fillAmount) * std::clamp(updateSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
}
