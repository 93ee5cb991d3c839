/*
 * Shows and hides a countdown group as the manager announces the start and end of one booster. The
 * group starts hidden, and each start shows it and counts from the booster's full TimeUse.
 */
#include "game/boosters/controls/BoosterCountDownQv.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/boosters/BoosterManagerQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/boosters/controls/CountDownGroupQv.h"

void BoosterCountDownQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("avatar", avatar);
    v("booster", booster);
    v("countDown", countDown);
}

void BoosterCountDownQv::Start() {
    if (engine::Image* image = avatar.Get(); image && booster)
        image->sprite = std::dynamic_pointer_cast<engine::Sprite>(booster->Avatar);
    // Hidden until a start is announced; the event handler is what shows it again.
    if (CountDownGroupQv* c = countDown.Get()) c->GetGameObject().SetActive(false);
    state_ = BoosterManagerQv::OnUpdateBoosterState.Subscribe(
        [this](BoosterZ* b, bool started) { OnBoosterState(b, started); });
}

void BoosterCountDownQv::OnDestroy() {
    state_.Reset();
}

void BoosterCountDownQv::OnBoosterState(BoosterZ* b, bool started) {
    if (!b || !booster || b->ID != booster->ID) return;
    CountDownGroupQv* c = countDown.Get();
    if (!c) return;
    // The end notice hides the group, not the count reaching 0, so the manager's timer decides
    // when it goes.
    c->GetGameObject().SetActive(started);
    if (started) c->CountDown(static_cast<float>(booster->TimeUse));
}
