#pragma once

#include "game/ui/BasePauseGUI.h"

// The controls pop-up reached from the settings: camera invert, left-handed layout, battery
// saver and pause in background. A pausing pop-up with no behaviour of its own; its switches
// are OptionToggles.
class SettingCameraGUI : public KeloExtension::GUI::BasePauseGUI {};
