/*
 * Adds one to the booster manager's block count on the player's entry and takes it off on exit or
 * disable; holding_ pairs the two, so repeated calls change nothing.
 */
#include "game/enemies/BlockPopupAreaQv.h"

#include <algorithm>

#include "game/boosters/BoosterManagerQv.h"

void BlockPopupAreaQv::OnPlayerEnter(PlayerQv& /*player*/) {
    BoosterManagerQv* boosters = BoosterManagerQv::Ins();
    if (holding_ || !boosters) return;
    holding_ = true;
    // A negative count is first lifted to 0, so -1 becomes 1.
    boosters->SetBlockCount(std::max(0, boosters->BlockCount()) + 1);
}

void BlockPopupAreaQv::OnPlayerExit(PlayerQv& /*player*/) {
    Release();
}

void BlockPopupAreaQv::OnDisable() {
    Release();
}

void BlockPopupAreaQv::Release() {
    if (!holding_) return;
    holding_ = false;
    if (BoosterManagerQv* boosters = BoosterManagerQv::Ins())
        boosters->SetBlockCount(std::max(0, boosters->BlockCount() - 1));
}
