/*
 * Opens one SDL haptic device lazily and plays two strengths of rumble on it. Impact goes to the
 * current DevicePlatform, whose desktop version calls back into Rumble. Rumble and Available both
 * get the device through Open, which keeps its outcome in static state until Shutdown clears it.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/DevicePlatform.h"

namespace engine {
namespace {

struct Device {
    bool tried = false;
    bool subsystem = false;
    SDL_Haptic* haptic = nullptr;
};

Device& State() {
    static Device device;
    return device;
}

SDL_Haptic* Open() {
    Device& d = State();
    if (d.tried) return d.haptic;
    // Set before the attempt, so a failure is remembered too: later impulses neither search nor
    // log it again until Shutdown.
    d.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(Str("haptics: unavailable (", SDL_GetError(), "); impulses do nothing"));
        return nullptr;
    }
    d.subsystem = true;
    for (int i = 0; i < SDL_NumHaptics() && !d.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            d.haptic = h;
        } else {
            // Closed before trying the next index, so just the chosen device stays open.
            SDL_HapticClose(h);
        }
    }
    if (!d.haptic) Log::Info("haptics: no device that can rumble; impulses do nothing");
    return d.haptic;
}

}  // namespace

void Haptics::Impact(HapticImpact impact) {
    DevicePlatform::Current().Vibrate(impact);
}

bool Haptics::Rumble(HapticImpact impact) {
    SDL_Haptic* h = Open();
    if (!h) return false;
    // A soft impact is a short light tap; a medium one a little longer and stronger.
    const float strength = impact == HapticImpact::Soft ? 0.3f : 0.6f;
    const Uint32 ms = impact == HapticImpact::Soft ? 20 : 40;
    if (SDL_HapticRumblePlay(h, strength, ms) != 0) {
        Log::WarningOnce("haptics-play", Str("haptics: rumble failed: ", SDL_GetError()));
        return false;
    }
    return true;
}

bool Haptics::Available() {
    return Open() != nullptr;
}

void Haptics::Shutdown() {
    Device& d = State();
    // The device is closed before its subsystem quits; the subsystem can be up even when no device
    // was found.
    if (d.haptic) SDL_HapticClose(d.haptic);
    if (d.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    d = Device{};
}

}  // namespace engine
