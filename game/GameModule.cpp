#include "game/GameModule.h"

#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "game/app/AppModule.h"
#include "game/data/DataModule.h"
#include "game/services/ServicesModule.h"
#include "game/ui/UiModule.h"
#include "game/util/UtilModule.h"

namespace game {

void RegisterGame(engine::Runtime& runtime) {
    engine::RegisterEngineModules(runtime);
    RegisterUtilTypes();
    RegisterDataTypes();
    RegisterUiTypes();
    RegisterServicesTypes();
    RegisterAppTypes();
}

}  // namespace game
