/*
 * Makes the play screen's input components known to the engine's type registry in one call.
 */
#include "game/player/input/PlayerInputModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/input/ControlPositionJoyStick.h"
#include "game/player/input/CustomDynamicJoystick.h"
#include "game/player/input/InputButtonQv.h"
#include "game/player/input/InputManagerQv.h"
#include "game/player/input/JumpUIQv.h"
#include "game/player/input/UITouchPanelQv.h"

// The names are separate string literals, so renaming a class leaves its registered name unchanged
// until the literal is edited too.
void RegisterPlayerInputTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<ControlPositionJoyStick>("ControlPositionJoyStick");
    TypeRegistry::RegisterComponent<CustomDynamicJoystick>("CustomDynamicJoystick");
    TypeRegistry::RegisterComponent<UITouchPanelQv>("UITouchPanelQv");
    TypeRegistry::RegisterComponent<InputButtonQv>("InputButtonQv");
    TypeRegistry::RegisterComponent<InputManagerQv>("InputManagerQv");
    TypeRegistry::RegisterComponent<JumpUIQv>("JumpUIQv");
}
