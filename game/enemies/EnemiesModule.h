#pragma once

// Registers the guards' and chasers' component types.
void RegisterEnemiesTypes();
