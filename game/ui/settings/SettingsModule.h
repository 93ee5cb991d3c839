#pragma once

// Registers the settings, controls and rating pop-ups and their parts, and connects the play
// screen's PAUSE button, the rating prompt's screen and the store link's opener.
void RegisterSettingsTypes();
