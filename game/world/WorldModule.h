#pragma once

// Registers the traps and hazardous grounds with the type registry, and the content check that
// every world's course is reachable with the movement tuning.
void RegisterWorldTypes();
