#pragma once

// Registers the interactables (boxes, chests, doors, buttons, bomb sites, the player's detector)
// and the objects that react without an action (chest contents, glass, springs, the fence).
void RegisterInteractTypes();
