/*
 * Opens the restart screen on entry, if one is connected.
 */
#include "game/app/TriggerRestartGameQv.h"

#include "game/app/EndGateQv.h"

void TriggerRestartGameQv::OnPlayerEnter(PlayerQv&) {
    if (EndGateQv::OpenRestartScreen) EndGateQv::OpenRestartScreen();
}
