#pragma once

// Registers the traps and hazardous grounds with the type registry.
void RegisterWorldTypes();
