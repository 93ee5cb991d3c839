#pragma once

// Registers the shared helper components (pool, pause counter, persistent marker) by the names
// authored data uses. Called once per runtime from the game's registration.
void RegisterUtilTypes();
