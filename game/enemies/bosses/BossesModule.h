#pragma once

// Registers the bosses' types (the boss and its fight trigger, the goo boss and its rockets, the
// hit-point bar, the defeat record).
void RegisterBossTypes();
