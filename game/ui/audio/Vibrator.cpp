/*
 * Passes impulses to the engine's haptics; the soft and medium variants ask for the permission on
 * each call, so a changed setting applies from the next impulse.
 */
#include "game/ui/audio/Vibrator.h"

#include "game/data/PlayerDatas.h"

namespace KeloExtension {

void Vibrator::Vibrate(engine::HapticImpact type, const void* /*host*/) {
    engine::Haptics::Impact(type);
}

void Vibrator::SoftVibrate() {
    if (PlayerDatas::CanVibrate()) Vibrate(engine::HapticImpact::Soft);
}

void Vibrator::MediumVibrate() {
    if (PlayerDatas::CanVibrate()) Vibrate(engine::HapticImpact::Medium);
}

}  // namespace KeloExtension
