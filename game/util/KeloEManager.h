#pragma once

#include "game/util/AutoInstantiateSingletonKelo.h"

namespace KeloExtension {

// Counts the pop-ups that hold game time still: game time runs again only when every Pause()
// has been matched by an UnPause().
class KeloEManager : public AutoInstantiateSingletonKelo<KeloEManager> {
public:
    // Time scale 0 and one more pause.
    void Pause();
    // One pause fewer (never below 0); at 0 the time scale goes back to 1.
    void UnPause();
    bool IsPaused() const { return numPaused > 0; }

    int numPaused = 0;
};

}  // namespace KeloExtension
