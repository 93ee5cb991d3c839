#pragma once

#include "game/ui/BasePauseGUI.h"

// A plain "you lost" pop-up; it only pauses and closes through its close buttons.
class LoseGUIQv : public KeloExtension::GUI::BasePauseGUI {};
