/*
 * Gates work by counting calls: delayNumber 2 gives false, false, true.
 */
#include "game/util/FrameDelayer.h"

namespace KeloExtension {

bool FrameDelayer::Check() {
    if (count >= delayNumber) {
        count = 0;
        return true;
    }
    ++count;
    return false;
}

}  // namespace KeloExtension
