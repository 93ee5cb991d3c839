#pragma once

#include "game/data/LockedFeatureData.h"

// A saved on/off flag on the feature keys. Item creators read "unlocked" as "already taken".
class StateDataZ : public LockedFeatureData {};
