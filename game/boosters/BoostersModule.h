#pragma once

// Registers the booster and vehicle records, the booster manager and the wheel spinner, and
// connects what waited for them: the catchers' shield question and the end-game car's wheels
// (the manager connects the revive's shield when it starts).
void RegisterBoosterTypes();
