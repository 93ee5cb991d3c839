#pragma once

// Registers the screen framework, widgets and audio types by the names authored data uses.
// Called once per runtime from the game's registration.
void RegisterUiTypes();
