#pragma once

#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

// A full-screen ad that the built-in offline provider has on screen. The UI draws it (format,
// countdown, close button) and forwards taps to Close() and Click(). Valid from the
// OnScreenOpened notification until OnScreenClosed; AdMediation::ShowingScreen() returns it
// meanwhile.
class AdScreen {
public:
    virtual ~AdScreen() = default;
    virtual AdFormat Format() const = 0;
    virtual const std::string& Placement() const = 0;
    // Seconds of real time left on the countdown [s, >= 0].
    virtual double SecondsLeft() const = 0;
    // Whether the close button works now: interstitial and app-open ads after the countdown;
    // a rewarded ad at any time (closing before the countdown ends forfeits the reward).
    virtual bool CanClose() const = 0;
    virtual bool RewardEarned() const = 0;
    // Closes the ad if CanClose(); otherwise ignored.
    virtual void Close() = 0;
    virtual void Click() = 0;
};

}  // namespace engine
