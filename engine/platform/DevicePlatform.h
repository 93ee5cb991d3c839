#pragma once

#include <memory>
#include <string>

#include "engine/platform/Haptics.h"

namespace engine {

// Where the program must differ between a desktop and a phone, behind one interface: the saved
// data's folder, vibration, handing a URL (a web page, the store page) to the system, the
// window's platform settings and the screen's safe area. The process has one: the desktop
// one on Linux, the Android one in the app (AndroidPlatform.cpp, built only there); tests
// install their own. What is the same on both goes through SDL directly: keep-awake (the
// display), the back button (it arrives as Escape), background and foreground (SDL's events).
class DevicePlatform {
public:
    virtual ~DevicePlatform() = default;

    virtual const char* Name() const = 0;
    // The saved data's folder when --data-dir is not given (the caller creates it).
    virtual std::string DataFolder() const = 0;
    // One short impulse; false when the device has nothing that can vibrate.
    virtual bool Vibrate(HapticImpact impact) = 0;
    // Hands a URL that OpenUrl already checked (https:// or the store's market://) to the
    // system's handler; false when it could not be started.
    virtual bool LaunchUrl(const std::string& url) = 0;
    // The asset root when the assets ship inside the app and must be unpacked first (a phone's
    // package); empty where they lie in folders (the desktop finds them beside the program).
    virtual std::string PackagedAssets() { return {}; }
    // Runs before the window opens: the platform's settings for it (orientation, back button).
    virtual void BeforeWindow() {}
    // The screen's safe-area insets [px] left, top, right, bottom, when the platform reports
    // them (a phone's notch and rounded corners); false when it does not (the desktop's come
    // from --safe-area).
    virtual bool SafeAreaInsets(int insets[4]) const {
        (void)insets;
        return false;
    }

    // The process's platform (the built-in one until Set).
    static DevicePlatform& Current();
    // Replaces it (tests); null restores the built-in one.
    static void Set(std::unique_ptr<DevicePlatform> platform);
};

// Linux desktops: $XDG_DATA_HOME/parkour (else ~/.local/share/parkour, else the temp folder),
// SDL rumble devices, xdg-open.
class DesktopPlatform final : public DevicePlatform {
public:
    const char* Name() const override { return "desktop"; }
    std::string DataFolder() const override;
    bool Vibrate(HapticImpact impact) override;
    bool LaunchUrl(const std::string& url) override;
};

}  // namespace engine
