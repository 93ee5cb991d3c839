#pragma once

#include "game/ui/BaseGUI.h"

// The bar over the play screen that holds the coin counter; opened with the play screen. It has
// no behaviour of its own.
class CurrencyGUIQv : public KeloExtension::GUI::BaseGUI {};
