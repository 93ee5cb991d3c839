#pragma once

#include "game/ui/BaseGUI.h"

// The world-switch screen: covers a world load after start-up. No behaviour of its own.
class LoadWorldGUIQv : public KeloExtension::GUI::BaseGUI {};
