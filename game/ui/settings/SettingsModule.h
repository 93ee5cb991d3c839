#pragma once

// Registers the settings, controls and rating pop-ups and their parts (with the player options
// layout mirror, background pause and gamepad navigation of pop-ups), and connects the play
// screen's PAUSE button, the rating prompt's screen and the store link's opener.
void RegisterSettingsTypes();
