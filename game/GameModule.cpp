#include "game/GameModule.h"

#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "game/app/AppModule.h"
#include "game/data/DataModule.h"
#include "game/player/PlayerModule.h"
#include "game/player/camera/PlayerCameraModule.h"
#include "game/player/graphic/PlayerGraphicModule.h"
#include "game/player/input/PlayerInputModule.h"
#include "game/player/trigger/PlayerTriggerModule.h"
#include "game/services/ServicesModule.h"
#include "game/ui/UiModule.h"
#include "game/ui/screens/ScreensModule.h"
#include "game/util/UtilModule.h"
#include "game/world/WorldModule.h"

namespace game {

void RegisterGame(engine::Runtime& runtime) {
    engine::RegisterEngineModules(runtime);
    RegisterUtilTypes();
    RegisterDataTypes();
    RegisterUiTypes();
    RegisterServicesTypes();
    RegisterAppTypes();
    RegisterPlayerTypes();
    RegisterPlayerCameraTypes();
    RegisterPlayerInputTypes();
    RegisterPlayerGraphicTypes();
    RegisterPlayerTriggerTypes();
    RegisterWorldTypes();
    RegisterScreenTypes();
}

}  // namespace game
