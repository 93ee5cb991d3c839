#pragma once

// Registers the collectables and item obstacles (coins, item gates, destroy volumes, entry
// tracking, animal calls).
void RegisterCollectTypes();
