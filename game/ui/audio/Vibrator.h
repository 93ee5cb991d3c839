#pragma once

#include "engine/platform/Haptics.h"

namespace KeloExtension {

// Short haptic impulses, when the player allows them.
class Vibrator {
public:
    // The impulse without the permission check. `host` is unused (kept for callers that pass one).
    static void Vibrate(engine::HapticImpact type, const void* host = nullptr);
    static void SoftVibrate();
    static void MediumVibrate();
};

}  // namespace KeloExtension
