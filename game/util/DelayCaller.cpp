/*
 * Re-arms from the current time, not the old nextTime, so late polls delay later firings.
 */
#include "game/util/DelayCaller.h"

#include "engine/core/Time.h"

namespace KeloExtension {

void DelayCaller::ResetNextTime() {
    float now = fixedTime ? engine::Time::FixedTime() : engine::Time::GameTime();
    nextTime = now + timeDelay;
}

}  // namespace KeloExtension
