/*
 * Makes the game-flow classes known to the engine by type, in three groups: components, assets and
 * screens. Components and assets go to the type registry under a text name, while screens go
 * through the GUI helper by type alone. The function creates no objects itself.
 */
#include "game/app/AppModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/app/AppManagerQv.h"
#include "game/app/CarEndGameQv.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/DeathFeedbackQv.h"
#include "game/app/EndGateQv.h"
#include "game/app/FinishCelebrationQv.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/HomeCharacterQv.h"
#include "game/app/HomeGUI.h"
#include "game/app/LoadSaveGameGUI.h"
#include "game/app/LoadWorldGUIQv.h"
#include "game/app/LoadingGUI.h"
#include "game/app/StartGUIQv.h"
#include "game/app/ThemeConfigZ.h"
#include "game/app/SafetyNetQv.h"
#include "game/app/ThemeGroupQv.h"
#include "game/app/TriggerRestartGameQv.h"
#include "game/app/WorldGateQv.h"
#include "game/app/WorldLoaderQv.h"
#include "game/ui/GUIController.h"

void RegisterAppTypes() {
    using engine::TypeRegistry;
    using KeloExtension::GUI::BaseGUIExtension;
    // The name is given as text apart from the type, so renaming a class does not change the name
    // it is registered under; the two have to be kept in step by hand.
    TypeRegistry::RegisterComponent<AppManagerQv>("AppManagerQv");
    TypeRegistry::RegisterComponent<WorldLoaderQv>("WorldLoaderQv");
    TypeRegistry::RegisterComponent<GameplayManagerQv>("GameplayManagerQv");
    TypeRegistry::RegisterComponent<CheckPointQv>("CheckPointQv");
    TypeRegistry::RegisterComponent<CheckPointManagerQv>("CheckPointManagerQv");
    TypeRegistry::RegisterComponent<ThemeGroupQv>("ThemeGroupQv");
    TypeRegistry::RegisterComponent<WorldGateQv>("WorldGateQv");
    TypeRegistry::RegisterComponent<EndGateQv>("EndGateQv");
    TypeRegistry::RegisterComponent<TriggerRestartGameQv>("TriggerRestartGameQv");
    TypeRegistry::RegisterComponent<CarEndGameQv>("CarEndGameQv");
    TypeRegistry::RegisterComponent<SafetyNetQv>("SafetyNetQv");
    TypeRegistry::RegisterComponent<HomeCharacterQv>("HomeCharacterQv");
    TypeRegistry::RegisterComponent<DeathFeedbackQv>("DeathFeedbackQv");
    TypeRegistry::RegisterComponent<FinishCelebrationQv>("FinishCelebrationQv");
    // These two are data objects rather than parts of a game object, so they take the asset call.
    TypeRegistry::RegisterAsset<GameConfigsZ>("GameConfigsZ");
    TypeRegistry::RegisterAsset<ThemeConfigZ>("ThemeConfigZ");
    // AppManagerQv opens LoadingGUI, HomeGUI and StartGUIQv by type through GUIController, and
    // start-up copes with the first two failing to open.
    BaseGUIExtension::Register<API::LoadingGUI>();
    BaseGUIExtension::Register<LoadWorldGUIQv>();
    BaseGUIExtension::Register<HomeGUI>();
    BaseGUIExtension::Register<LoadSaveGameGUI>();
    BaseGUIExtension::Register<StartGUIQv>();
}
