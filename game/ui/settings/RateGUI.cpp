/*
 * Collects one star rating per opening, with `rated` as the latch shared by the stars and the
 * close button. Open resets the latch; a picked star reports at once but closes later, while the
 * close button closes first and then reports 0.
 */
#include "game/ui/settings/RateGUI.h"

#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/data/GameExtensions.h"
#include "game/ui/settings/RateStar.h"

namespace KeloExtension::GUI {

void RateGUI::Fields(engine::FieldVisitor& v) {
    BasePopupGUI::Fields(v);
    v("timeDelayClose", timeDelayClose);
    v("minStar", minStar);
    v("activeSprite", activeSprite);
    v("deactiveSprite", deactiveSprite);
    v("stars", stars);
    v("closeButton", closeButton);
}

void RateGUI::SetUp() {
    BasePopupGUI::SetUp();
    starSubs_.clear();
    for (size_t i = 0; i < stars.size(); ++i) {
        RateStar* s = stars[i].Get();
        if (!s) continue;
        s->star = static_cast<int>(i) + 1;
        starSubs_.push_back(s->OnSelect.Subscribe([this](int value) { SelectStar(value); }));
    }
    ShowStars(0);
    closeClick_ = ButtonClick::Subscribe(closeButton.Get(), [this] { CloseWithoutRating(); });
}

void RateGUI::Open() {
    rated = false;
    // A delayed close left from an earlier opening would otherwise shut this one.
    closeCall_.Kill();
    ShowStars(0);
    BasePopupGUI::Open();
}

void RateGUI::ShowStars(int lit) {
    for (size_t i = 0; i < stars.size(); ++i) {
        // With lit = 3, indexes 0 to 2 get the active sprite and the rest the inactive one; 0 dims
        // them all.
        if (RateStar* s = stars[i].Get())
            s->SetSprite(static_cast<int>(i) < lit ? activeSprite : deactiveSprite);
    }
}

void RateGUI::SelectStar(int value) {
    if (rated) return;
    rated = true;
    ShowStars(value);
    OnRate.Raise(value);
    engine::Ref<RateGUI> self(this);
    closeCall_ = engine::Tweens::DelayedCall(timeDelayClose, [self, value] {
        RateGUI* me = self.Get();
        if (!me) return;
        // With minStar 4, a rating of 4 opens the store and a 3 only closes.
        if (value >= me->minStar) GameExtensions::OpenGoogleStore();
        me->Close();
    });
}

void RateGUI::CloseWithoutRating() {
    if (rated) return;  // a rating given is already on its way out
    rated = true;
    Close();
    OnRate.Raise(0);
}

}  // namespace KeloExtension::GUI
