#pragma once

// Registers the rocket launcher's component types.
void RegisterRocketTypes();
