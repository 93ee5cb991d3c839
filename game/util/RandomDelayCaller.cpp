/*
 * Draws a new random delay at each re-arm and adds it to the current reading of the chosen clock.
 */
#include "game/util/RandomDelayCaller.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace KeloExtension {

void RandomDelayCaller::ResetNextTime() {
    float now = fixedTime ? engine::Time::FixedTime() : engine::Time::GameTime();
    nextTime = now + engine::Random::Global().Range(timeDelayMin, timeDelayMax);
}

}  // namespace KeloExtension
