/*
 * Fills a runtime in three steps: the engine's modules, the sphere cast that the camera and IK
 * systems share, and then the types of each game area. The cast joins engine systems to the game's
 * own layer names, which is why it is set up here.
 */
#include "game/GameModule.h"

#include "engine/EngineModules.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/ik/IkSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/app/AppModule.h"
#include "game/boosters/BoostersModule.h"
#include "game/boosters/OffersModule.h"
#include "game/bots/BotsModule.h"
#include "game/bots/RivalsModule.h"
#include "game/data/DataModule.h"
#include "game/enemies/EnemiesModule.h"
#include "game/enemies/bosses/BossesModule.h"
#include "game/enemies/monsters/MonstersModule.h"
#include "game/player/PlayerModule.h"
#include "game/player/camera/PlayerCameraModule.h"
#include "game/player/carry/CarryModule.h"
#include "game/player/graphic/PlayerGraphicModule.h"
#include "game/player/input/PlayerInputModule.h"
#include "game/player/rocket/RocketModule.h"
#include "game/player/trigger/PlayerTriggerModule.h"
#include "game/services/ServicesModule.h"
#include "game/ui/UiModule.h"
#include "game/ui/screens/ScreensModule.h"
#include "game/ui/settings/SettingsModule.h"
#include "game/ui/shop/ShopModule.h"
#include "game/ui/tutorial/TutorialModule.h"
#include "game/util/UtilModule.h"
#include "game/world/WorldModule.h"
#include "game/world/collect/CollectModule.h"
#include "game/world/interact/InteractModule.h"

namespace game {

namespace {

// The camera's collision avoidance and the feet of characters look only at solid scenery: never
// at the player, bots, triggers or decoration.
void ConnectSceneryCasts(engine::Runtime& runtime) {
    // The mask is the lambda's own state, hence mutable. It is looked up at the first cast rather
    // than here, so the layer names need to be known only by then. Zero means not looked up yet,
    // so a lookup that gives 0 is repeated at the next cast.
    auto cast = [mask = 0](glm::vec3 origin, glm::vec3 dir, float radius, float maxDist,
                           float& hitDist) mutable {
        if (mask == 0)
            mask = engine::LayerMask::GetMask(
                {"Default", "Ground", "Obstacle", "Interactable", "Climbable", "Ladder"});
        engine::RaycastHit hit;
        // The radius and direction swap places between the lambda's parameters and this call. On a
        // miss hitDist keeps its old value, so callers must go by the returned bool.
        if (!engine::Physics::SphereCast(origin, radius, dir, maxDist, hit, mask,
                                         engine::QueryTriggers::Ignore))
            return false;
        hitDist = hit.distance;
        return true;
    };
    // Each system is connected on its own, so a runtime lacking one still connects the other.
    if (auto* camera = runtime.Get<engine::CameraSystem>()) camera->SetSphereCast(cast);
    if (auto* ik = runtime.Get<engine::IkSystem>()) ik->SetSphereCast(cast);
}

}  // namespace

void RegisterGame(engine::Runtime& runtime) {
    // Must come before ConnectSceneryCasts, which looks the camera and IK systems up at once and
    // silently skips one that is not there yet.
    engine::RegisterEngineModules(runtime);
    ConnectSceneryCasts(runtime);
    // Each call covers one game module. A new module needs its own line here, since nothing in
    // this function discovers modules by itself.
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
    RegisterCarryTypes();
    RegisterInteractTypes();
    RegisterCollectTypes();
    RegisterBotsTypes();
    RegisterRivalsTypes();
    RegisterEnemiesTypes();
    RegisterMonsterTypes();
    RegisterRocketTypes();
    RegisterBossTypes();
    RegisterOfferTypes();
    RegisterScreenTypes();
    RegisterShopTypes();
    RegisterSettingsTypes();
    RegisterBoosterTypes();
    RegisterTutorialTypes();
}

}  // namespace game
