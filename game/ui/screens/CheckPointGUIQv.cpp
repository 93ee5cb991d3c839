/*
 * Runs the checkpoint screen: it advances the next locked skin by one step, animates the gain and
 * offers the skin when the step completes it. SetUp must come first, because it stores the
 * authored pictures that SetUpSkin falls back on. Open then counts the visit, picks the skin and
 * hands it to SetUpSkin. The player leaves through Next or GetSkin, whose two flags keep them from
 * overlapping while an ad is pending or the screen is closing.
 */
#include "game/ui/screens/CheckPointGUIQv.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/GameExtensions.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/SaveKeysQv.h"
#include "game/data/SkinDataZ.h"
#include "game/services/AdManager.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/ui/GuiExtension.h"

using KeloExtension::GUI::GuiExtension;

void CheckPointGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("continueButton", continueButton);
    v("nextButton", nextButton);
    v("getSkinButton", getSkinButton);
    v("skinGroup", skinGroup);
    v("noSkinGroup", noSkinGroup);
    v("skinImages", skinImages);
    v("skinProgressImage", skinProgressImage);
    v("skinProgressText", skinProgressText);
    v("coinText", coinText);
    v("skinNameText", skinNameText);
}

void CheckPointGUIQv::SetUp() {
    BasePauseGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    // Continue and Next do the same thing; SetUpSkin shows one or the other.
    continueClick_ = ButtonClick::Subscribe(continueButton.Get(), [this] { Next(); });
    nextClick_ = ButtonClick::Subscribe(nextButton.Get(), [this] { Next(); });
    getSkinClick_ = ButtonClick::Subscribe(getSkinButton.Get(), [this] { GetSkin(); });
    placeholders_.clear();
    for (auto& image : skinImages) {
        placeholders_.push_back(image ? Placeholder{image->sprite, image->color} : Placeholder{});
    }
}

int CheckPointGUIQv::OpenCount() {
    return KeloExtension::SaveExtension::GetInt(SaveKeysQv::CLEAR_STAGE_OPEN_COUNT, 0);
}

void CheckPointGUIQv::SetOpenCount(int value) {
    KeloExtension::SaveExtension::SetInt(SaveKeysQv::CLEAR_STAGE_OPEN_COUNT, value);
}

// Halves show the rounding: 0.125 gives 12.5 and shows 12, while 0.375 gives 37.5 and shows 38.
int CheckPointGUIQv::PercentOf(float fraction) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(fraction) * 100.0));
}

void CheckPointGUIQv::Open() {
    // The screen can be opened again, and a flag left from the last visit would block both exits.
    leaving_ = false;
    waitingAd_ = false;
    BasePauseGUI::Open();
    SetOpenCount(OpenCount() + 1);
    const AppRemoteDatasQv* remote = AppRemoteDatasQv::Ins();
    const int showRate = remote ? remote->LevelShowRate : 2;
    const bool useRate = remote ? remote->UseRate : true;
    // The count already includes this opening. Starting from 0 with a rate of 2, the first opening
    // does not ask and the second does, as does each later one while the count stays at or above
    // the rate.
    if (OpenCount() >= showRate && useRate) KeloExtension::GameExtensions::RateApp(nullptr);

    std::shared_ptr<SkinDataZ> skin;
    DataManagerQv* data = DataManagerQv::Ins();
    // A missing data manager, a missing list, no locked skin or an entry of another type all give
    // null, which leads to the no-skin panel.
    if (data && data->ShopSkins) skin = std::dynamic_pointer_cast<SkinDataZ>(data->ShopSkins->LockedSkin());
    nextSkin = skin;
    SetUpSkin(nextSkin);
    // Shown only: this screen gives no coins.
    if (engine::Text* text = coinText.Get()) text->SetText(engine::Str("+", 100));
}

void CheckPointGUIQv::OnClosed() {
    StopAnimation();
    BasePauseGUI::OnClosed();
}

// The fraction is read before and after the step, and the animation only shows the difference. The
// progress itself is raised at once, so closing the screen early loses nothing. Going from 0.4 to
// 0.6, the fill and the text run from 40% to 60%.
void CheckPointGUIQv::SetUpSkin(const std::shared_ptr<SkinDataZ>& skin) {
    // Must come before animTo_ changes, because it finishes a running animation at the old target.
    StopAnimation();
    GuiExtension::Show(skinGroup.Get(), skin != nullptr);
    GuiExtension::Show(noSkinGroup.Get(), skin == nullptr);
    if (!skin) {
        GuiExtension::Show(getSkinButton.Get(), false);
        GuiExtension::Show(nextButton.Get(), false);
        GuiExtension::Show(continueButton.Get(), true);
        return;
    }
    GuiExtension::Show(continueButton.Get(), false);
    const float from = std::clamp(skin->UnlockPercent(), 0.0f, 1.0f);
    if (engine::Image* fill = skinProgressImage.Get()) fill->fillAmount = from;
    ShowPercent(from);

    skin->SetUnlockProgress(skin->UnlockProgress() + 1);
    const float to = std::clamp(skin->UnlockPercent(), 0.0f, 1.0f);
    // Kept so that StopAnimation can jump to the final value.
    animTo_ = to;

    // The callbacks hold Refs instead of raw pointers, so a late tick after the image or the
    // screen is gone does nothing.
    engine::Ref<engine::Image> fillRef = skinProgressImage;
    fillTween_ = engine::Tweens::Value(from, to, ProgressTime,
                                       [fillRef](float value) {
                                           if (engine::Image* fill = fillRef.Get()) fill->fillAmount = value;
                                       })
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetLink(*this);
    engine::Ref<CheckPointGUIQv> self(this);
    textTween_ = engine::Tweens::Value(from, to, ProgressTime,
                                       [self](float value) {
                                           if (CheckPointGUIQv* me = self.Get()) me->ShowPercent(value);
                                       })
                     .SetUpdate(true)
                     .SetLink(*this);

    // Asked after the step was added, so the completing visit already shows the offer. Unlocking
    // does not wait for the ad; the ad only decides on ownership, in GetSkin.
    const bool unlocked = skin->CanUnlock();
    GuiExtension::Show(continueButton.Get(), !unlocked);
    GuiExtension::Show(nextButton.Get(), unlocked);
    GuiExtension::Show(getSkinButton.Get(), unlocked);
    if (unlocked) skin->Unlock();

    auto picture = std::dynamic_pointer_cast<engine::Sprite>(skin->Avatar);
    for (size_t i = 0; i < skinImages.size(); ++i) {
        engine::Image* image = skinImages[i].Get();
        if (!image) continue;
        // A skin's picture is drawn as painted; the stand-in icon keeps its authored tint.
        const Placeholder stand = i < placeholders_.size() ? placeholders_[i] : Placeholder{};
        image->sprite = picture ? picture : stand.sprite;
        image->color = picture ? engine::Color::White() : stand.color;
    }
    if (engine::Text* name = skinNameText.Get()) name->SetText(skin->Name);
}

void CheckPointGUIQv::ShowPercent(float fraction) {
    if (engine::Text* text = skinProgressText.Get()) text->SetText(engine::Str(PercentOf(fraction), "%"));
}

void CheckPointGUIQv::StopAnimation() {
    // Jump to the end so the fill and the text never stop half-way.
    const bool running = fillTween_.IsActive() || textTween_.IsActive();
    if (fillTween_.IsActive()) fillTween_.Kill();
    if (textTween_.IsActive()) textTween_.Kill();
    // With nothing running the fill is left alone; otherwise the first SetUpSkin would write the
    // initial animTo_ of 0.
    if (!running) return;
    if (engine::Image* fill = skinProgressImage.Get()) fill->fillAmount = animTo_;
    ShowPercent(animTo_);
}

// The first press sets leaving_, so repeated presses cannot ask for a second interstitial. The
// screen closes from the callback, or directly when there is no gameplay manager.
void CheckPointGUIQv::Next() {
    if (leaving_ || waitingAd_) return;
    leaving_ = true;
    engine::Ref<CheckPointGUIQv> self(this);
    auto close = [self] {
        if (CheckPointGUIQv* me = self.Get()) me->Close();
    };
    if (auto* gameplay = GameplayManagerQv::Ins()) {
        gameplay->ShowInter("next_" + DataManagerQv::CurrentViewName(), std::move(close));
    } else {
        close();
    }
}

void CheckPointGUIQv::GetSkin() {
    if (leaving_ || waitingAd_ || !nextSkin) return;
    waitingAd_ = true;
    engine::Ref<CheckPointGUIQv> self(this);
    // The answer keeps its own pointer, so the reward goes to the skin that was offered even if
    // nextSkin changes meanwhile.
    std::shared_ptr<SkinDataZ> skin = nextSkin;
    auto answer = [self, skin](bool completed) {
        CheckPointGUIQv* me = self.Get();
        if (!me) return;
        // Cleared before the result is checked: after an unfinished ad the player can try again or
        // leave through Next.
        me->waitingAd_ = false;
        if (!completed || me->leaving_) return;
        me->leaving_ = true;
        skin->Own("");
        me->Close();
    };
    if (auto* ads = API::Ads::AdManager::Ins()) {
        ads->ShowRewardedVideo("get_skin_" + skin->ID, std::move(answer));
    } else {
        // Without an ad manager the request counts as not completed: the waiting flag is cleared
        // at once and the screen stays open.
        answer(false);
    }
}
