#pragma once

// Registers the touch controls and the input manager with the type registry.
void RegisterPlayerInputTypes();
