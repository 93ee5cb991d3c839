#pragma once

// Registers the monsters' component types (the hungry monster, the ice bear, the water monster,
// the monkey and their parts).
void RegisterMonsterTypes();
