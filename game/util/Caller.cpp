/*
 * Polls the game clock against nextTime; at exactly nextTime the answer is still no.
 */
#include "game/util/Caller.h"

#include "engine/core/Time.h"

namespace KeloExtension {

bool Caller::CanCall() const {
    return engine::Time::GameTime() > nextTime;
}

bool Caller::Call() {
    if (!CanCall()) return false;
    ResetNextTime();
    return true;
}

float Caller::GetTimeLeft() const {
    return nextTime - engine::Time::GameTime();
}

}  // namespace KeloExtension
