/*
 * Drives the start-up bar and decides when the loading screen may close. Open starts the long fill
 * and, beside it, a routine that can replace it with the short one. Both fills complete in
 * OnFillEnded, which starts EndStep, and loadEnded tells the waiting routine that it is too late
 * to step in.
 */
#include "game/app/LoadingGUI.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/services/AdManager.h"
#include "game/services/AdsRemoteSetting.h"
#include "game/services/RemoteConfigManager.h"

namespace API {

void LoadingGUI::Fields(engine::FieldVisitor& v) {
    BaseGUI::Fields(v);
    v("loadImage", loadImage);
    v("endLoadTime", endLoadTime);
    v("waitRemoteConfig", waitRemoteConfig);
}

float LoadingGUI::LongFillSeconds() {
    const Ads::AdManager* ads = Ads::AdManager::Ins();
    float budget =
        ads ? ads->RemoteSettings.MaxTimeLoadAOAInStart : Ads::AdsRemoteSetting{}.MaxTimeLoadAOAInStart;
    // A budget of 5 s gives a fill of 6 s, so the bar outlasts the wait it covers.
    return budget + 1.0f;
}

bool LoadingGUI::EarlyFinishReady() const {
    const Ads::AdManager* ads = Ads::AdManager::Ins();
    if (!ads || !ads->IsAOAShowed()) return false;
    if (!waitRemoteConfig) return true;
    const RemoteConfig::RemoteConfigManager* remote = RemoteConfig::RemoteConfigManager::Ins();
    return remote && remote->IsFetchedDatas();
}

float LoadingGUI::Fill() const {
    const engine::Image* image = loadImage.Get();
    return image ? image->fillAmount : 0.0f;
}

void LoadingGUI::SetFill(float fill) {
    if (engine::Image* image = loadImage.Get()) image->fillAmount = fill;
}

void LoadingGUI::Open() {
    BaseGUI::Open();
    // A tween left from an earlier opening would keep writing to the bar and could end this run
    // early.
    loadTween.Kill();
    loadEnded = false;
    endStepStarted_ = false;
    SetFill(0);
    float seconds = LongFillSeconds();
    std::ostringstream text;
    text << "Load in " << seconds << "s.";
    engine::Log::Info(text.str());
    loadTween = engine::Tweens::To([this] { return Fill(); }, [this](float f) { SetFill(f); }, 1.0f, seconds)
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(true)
                    .SetLink(*this)
                    .OnComplete([this] { OnFillEnded(); });
    StartRoutine(EarlyFinish());
}

LoadingGUI* LoadingGUI::SetWait(std::function<bool()> wait) {
    Wait = std::move(wait);
    // EndStep reads the predicate only when a fill has ended, so it can be set after Open. Open
    // does not clear it.
    needWait = true;
    return this;
}

engine::Routine LoadingGUI::EarlyFinish() {
    co_await engine::WaitUntil{[this] { return loadEnded || EarlyFinishReady(); }};
    // The long fill won, so a second fill must not start.
    if (loadEnded) co_return;
    // Killed first so that two tweens never drive the bar together. From 0.4, the new one covers
    // the remaining 0.6 in endLoadTime.
    loadTween.Kill();
    loadTween =
        engine::Tweens::To([this] { return Fill(); }, [this](float f) { SetFill(f); }, 1.0f, endLoadTime)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetLink(*this)
            .OnComplete([this] { OnFillEnded(); });
}

void LoadingGUI::OnFillEnded() {
    loadEnded = true;
    if (endStepStarted_) return;
    endStepStarted_ = true;
    StartRoutine(EndStep());
}

engine::Routine LoadingGUI::EndStep() {
    // Calling an empty Wait would throw, so both conditions are tested.
    if (needWait && Wait) co_await engine::WaitUntil{[this] { return Wait(); }};
    if (auto* ads = Ads::AdManager::Ins()) ads->ShowBanner();
    Close();
}

}  // namespace API
