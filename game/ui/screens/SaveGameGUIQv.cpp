/*
 * Runs a timed rewarded-ad offer as a small state machine around pending_, which Open sets and
 * only Finish clears. Timeouts, the refusal button and undecided closes all go through Deny, while
 * a completed ad calls Finish, Accept and Close in that order. Finish also re-arms closed_, so one
 * plain close can follow each outcome.
 */
#include "game/ui/screens/SaveGameGUIQv.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/RipGUIQv.h"

void SaveGameGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("acceptButton", acceptButton);
    v("noThanksButton", noThanksButton);
    v("progressImage", progressImage);
    v("timeWait", timeWait);
    v("waitingLabel", waitingLabel);
}

void SaveGameGUIQv::SetUp() {
    BasePauseGUI::SetUp();
    using KeloExtension::GUI::ButtonClick;
    acceptClick_ = ButtonClick::Subscribe(acceptButton.Get(), [this] { OnClickReviveButton(); });
    refuseClick_ = ButtonClick::Subscribe(noThanksButton.Get(), [this] { OnClickNoThanksButton(); });
}

void SaveGameGUIQv::Open() {
    const bool fresh = !pending_;
    BasePauseGUI::Open();
    if (!fresh) return;  // already running: one countdown per opening
    ++opening_;
    pending_ = true;
    waitingAd_ = false;
    counting_ = true;
    startRealTime_ = engine::Time::RealTime();
    SetProgress(1);
    // An accepted ad leaves the button disabled under the waiting label, so a new opening has to
    // restore both.
    ShowWaiting(false);
}

void SaveGameGUIQv::Close() {
    // A close that decides nothing (a close button, a screen-wide close) is a refusal: the
    // player must never be left dead without a screen.
    if (pending_) {
        // Deny clears pending_ through Finish and calls Close again; that inner call skips this
        // branch and does the real closing.
        Deny();
        return;
    }
    if (closed_) return;
    closed_ = true;
    BasePauseGUI::Close();
}

void SaveGameGUIQv::Update() {
    if (!counting_) return;
    const float wait = std::max(timeWait, 0.0f);
    const float elapsed = engine::Time::RealTime() - startRealTime_;
    // With timeWait 5, 2 s elapsed gives 1 - 2/5 = 0.6. A zero or negative wait avoids the
    // division and shows an empty bar.
    SetProgress(wait > 0 ? 1.0f - elapsed / wait : 0.0f);
    if (elapsed >= wait) {
        counting_ = false;
        SetProgress(0);
        Deny();
    }
}

void SaveGameGUIQv::OnClickReviveButton() {
    if (!pending_ || waitingAd_) return;
    counting_ = false;
    waitingAd_ = true;
    ShowWaiting(true);
    // The answer may come after this object is gone or the offer has reopened, so it carries a Ref
    // and the opening's number to compare.
    const int opening = opening_;
    engine::Ref<SaveGameGUIQv> self(this);
    auto answer = [self, opening](bool completed) {
        SaveGameGUIQv* me = self.Get();
        if (!me || me->opening_ != opening || !me->pending_) return;  // decided meanwhile
        me->waitingAd_ = false;
        if (!completed) {
            me->ShowWaiting(false);
            return;  // stays open, countdown frozen, until a button is pressed
        }
        // Finish must come before Accept: with pending_ still set, a close made inside Accept
        // would count as a refusal.
        me->Finish();
        me->Accept();
        me->Close();
    };
    if (auto* ads = API::Ads::AdManager::Ins()) {
        ads->ShowRewardedVideo(AdsPlacement(), std::move(answer));
    } else {
        answer(false);
    }
}

void SaveGameGUIQv::OnClickNoThanksButton() {
    if (!pending_) return;
    counting_ = false;
    Deny();
}

void SaveGameGUIQv::Deny() {
    if (!Finish()) return;
    // Closing first releases this offer's pause before AfterDeny opens another screen.
    Close();
    AfterDeny();
}

void SaveGameGUIQv::AfterDeny() {
    if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->Open<RipGUIQv>();
}

bool SaveGameGUIQv::Finish() {
    if (!pending_) return false;
    pending_ = false;
    counting_ = false;
    waitingAd_ = false;
    closed_ = false;
    return true;
}

void SaveGameGUIQv::ShowWaiting(bool waiting) {
    engine::Selectable* button = acceptButton.Get();
    if (!button) return;
    button->interactable = !waiting;
    engine::Text* label = button->GetGameObject().GetComponentInChildren<engine::Text>(true);
    if (!label) return;
    if (waiting) {
        // Saved only while empty, so a repeated waiting call can't store waitingLabel as the
        // authored text.
        if (acceptText_.empty()) acceptText_ = label->text;
        label->text = waitingLabel;
    } else if (!acceptText_.empty()) {
        label->text = acceptText_;
        acceptText_.clear();
    }
}

void SaveGameGUIQv::SetProgress(float value) {
    progress_ = std::clamp(value, 0.0f, 1.0f);
    if (engine::Image* image = progressImage.Get()) image->fillAmount = progress_;
}
