#pragma once

// Registers the player's controller, movement and trigger components with the type registry.
void RegisterPlayerTypes();
