#pragma once

// Registers the player trigger manager and the damage flash with the type registry.
void RegisterPlayerTriggerTypes();
