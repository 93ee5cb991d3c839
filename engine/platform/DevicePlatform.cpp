/*
 * Keeps the process's one platform object in a function-local slot, built on first use, and
 * implements the desktop variant. Current reads the slot and Set refills it; the desktop's
 * vibration and URL calls pass straight on to Haptics and xdg-open.
 */
#include "engine/platform/DevicePlatform.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/OpenUrl.h"

namespace engine {

// The platform the program is built for: below on desktops, in AndroidPlatform.cpp there.
std::unique_ptr<DevicePlatform> MakeBuiltInPlatform();

namespace {

std::unique_ptr<DevicePlatform>& Installed() {
    static std::unique_ptr<DevicePlatform> platform = MakeBuiltInPlatform();
    return platform;
}

}  // namespace

DevicePlatform& DevicePlatform::Current() {
    return *Installed();
}

// Destroys the previous platform, so a reference obtained earlier from Current must not be used
// afterwards.
void DevicePlatform::Set(std::unique_ptr<DevicePlatform> platform) {
    Installed() = platform ? std::move(platform) : MakeBuiltInPlatform();
}

std::string DesktopPlatform::DataFolder() const {
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as unset: an empty XDG_DATA_HOME with HOME=/h gives
    // /h/.local/share/parkour.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "parkour").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/parkour").string();
    return (fs::temp_directory_path() / "parkour").string();
}

bool DesktopPlatform::Vibrate(HapticImpact impact) {
    return Haptics::Rumble(impact);
}

bool DesktopPlatform::LaunchUrl(const std::string& url) {
    return LaunchWithXdgOpen(url);
}

#ifndef __ANDROID__
std::unique_ptr<DevicePlatform> MakeBuiltInPlatform() {
    return std::make_unique<DesktopPlatform>();
}
#endif

}  // namespace engine
