#pragma once

namespace engine {

enum class HapticImpact { Soft, Medium };

// Short haptic impulses, through the device platform (a phone's vibrator). On desktops that is
// the first SDL haptic device that can rumble, opened on first use; without one, an impulse does
// nothing (logged once per process). Main thread only.
class Haptics {
public:
    static void Impact(HapticImpact impact);
    // The SDL rumble device (the desktop's vibration); false when there is none.
    static bool Rumble(HapticImpact impact);
    static void SoftImpact() { Impact(HapticImpact::Soft); }
    static void MediumImpact() { Impact(HapticImpact::Medium); }
    // True when a device that can rumble is open (opens it on first call).
    static bool Available();
    // Closes the device; the next impulse opens it again. Called at shutdown and by tests.
    static void Shutdown();
};

}  // namespace engine
