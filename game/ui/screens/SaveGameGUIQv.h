#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Image;
class Selectable;
}  // namespace engine

// A timed offer for a rewarded ad (revive, skip). While open it holds a pause; the countdown
// runs on real time, so it expires even with game time frozen. Each opening ends exactly once:
// - accepted and the ad reports completion: Accept(), then closed;
// - refused (no-thanks or a close button) or timed out: Deny(), which closes, then AfterDeny()
//   (the replay screen, unless a kind says otherwise);
// - the ad fails: the countdown stays stopped and the offer stays open until a button is pressed.
// Whatever the order of presses and callbacks, one opening releases one pause and leads to one
// outcome.
class SaveGameGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Open() override;
    // Outside an accept or a refusal (a close button, a screen-wide close) this is a refusal.
    void Close() override;
    void Update() override;

    // The accept handler: stops the countdown, shows at once that the ad is on its way (the
    // accept button's label reads `waitingLabel` and it takes no more taps), asks for the
    // rewarded ad at AdsPlacement(). An ad that fails gives the button back.
    void OnClickReviveButton();
    // The refusal handler: stops the countdown, then Deny().
    void OnClickNoThanksButton();
    // Closes, then AfterDeny(). Ignored once the opening has ended.
    void Deny();

    // What acceptance does; it closes the offer first (the handler's own close after it is then
    // ignored).
    virtual void Accept() = 0;
    virtual std::string AdsPlacement() const = 0;

    // [0..1] time left; 1 when opened.
    float Progress() const { return progress_; }
    bool IsCountingDown() const { return counting_; }
    // True from Open until the opening's outcome (accept, deny) is decided.
    bool IsPending() const { return pending_; }

    engine::Ref<engine::Selectable> acceptButton, noThanksButton;
    engine::Ref<engine::Image> progressImage;  // fill 1 → 0 over timeWait
    float timeWait = 5;                        // [s, real time]
    std::string waitingLabel = "LOADING AD";

protected:
    // What a refusal or a time-out leads to once the offer is closed: the replay screen.
    virtual void AfterDeny();
    // Ends the opening (no second outcome); false when it had already ended.
    bool Finish();

private:
    void SetProgress(float value);
    void ShowWaiting(bool waiting);

    engine::Subscription acceptClick_, refuseClick_;
    float progress_ = 1;
    float startRealTime_ = 0;
    bool counting_ = false;
    bool pending_ = false;
    bool waitingAd_ = false;
    bool closed_ = false;  // this opening's close has run
    int opening_ = 0;      // tells apart ad answers that arrive after a later opening
    std::string acceptText_;  // the accept label as authored, while it shows waitingLabel
};
