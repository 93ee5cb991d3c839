#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class AdScreen;
class Selectable;
class Text;
}  // namespace engine

// The built-in offline provider's full-screen house ad: what it is (interstitial, rewarded,
// app-open), its countdown and its close button, which works once the provider allows it (after
// the countdown; a rewarded ad at any time, forfeiting the reward before the end). A tap on the
// ad is a click. Pausing pop-up over every other pop-up; it follows the ad on screen each frame
// and closes when the ad does.
class HouseAdGUI : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Update() override;

    // The ad on screen now, or nullptr.
    static engine::AdScreen* ShowingAd();
    // The countdown caption of `ad`: "Reward in 3", "Reward earned", "Close in 2" or "".
    static std::string Caption(const engine::AdScreen& ad);

    engine::Ref<engine::Text> kindText;       // "REWARDED AD", "AD"
    engine::Ref<engine::Text> countdownText;  // Caption()
    engine::Ref<engine::Selectable> closeButton;
    engine::Ref<engine::Selectable> adButton;  // the ad itself

private:
    engine::Subscription closeClick_, adClick_;
};
