#include "game/ui/screens/ScreensModule.h"

#include "engine/core/TypeRegistry.h"

void RegisterScreenTypes() {}
