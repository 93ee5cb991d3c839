#include "game/util/KeloEManager.h"

#include "engine/core/Time.h"

namespace KeloExtension {

void KeloEManager::Pause() {
    engine::Time::SetTimeScale(0);
    ++numPaused;
}

void KeloEManager::UnPause() {
    // A stray UnPause must not leave the count below 0, or the next Pause would freeze time
    // while IsPaused() said it was running.
    numPaused = numPaused > 0 ? numPaused - 1 : 0;
    if (numPaused == 0) engine::Time::SetTimeScale(1);
}

}  // namespace KeloExtension
