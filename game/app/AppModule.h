#pragma once

// Registers the game-flow components and screens (start-up, world loading, the play session,
// rooms and checkpoints) with the type registry.
void RegisterAppTypes();
