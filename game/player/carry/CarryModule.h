#pragma once

// Registers carrying and storage (items, the hand and the back, item creators, the inventory
// bar) and hands the play screen's inventory bar to the player.
void RegisterCarryTypes();
