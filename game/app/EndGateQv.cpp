#include "game/app/EndGateQv.h"

void EndGateQv::OnPlayerEnter(PlayerQv&) {
    if (OpenRestartScreen) OpenRestartScreen();
}
