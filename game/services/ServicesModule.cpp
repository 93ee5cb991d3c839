/*
 * Registers the service components under fixed text names, and the house ad screen through the GUI
 * extension.
 */
#include "game/services/ServicesModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AdManager.h"
#include "game/services/ApiRemoteData.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/services/AttributionLogger.h"
#include "game/services/EventLogger.h"
#include "game/services/HouseAdGUI.h"
#include "game/services/HouseAdsQv.h"
#include "game/services/NoInternetGUI.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIController.h"

void RegisterServicesTypes() {
    using engine::TypeRegistry;
    // Authored data refers to these strings, so renaming a class must leave its string alone
    // unless the data changes with it.
    TypeRegistry::RegisterComponent<API::Ads::AdManager>("AdManager");
    TypeRegistry::RegisterComponent<API::RemoteConfig::RemoteConfigManager>("RemoteConfigManager");
    TypeRegistry::RegisterComponent<AppRemoteDatasQv>("AppRemoteDatasQv");
    TypeRegistry::RegisterComponent<ApiRemoteData>("ApiRemoteData");
    TypeRegistry::RegisterComponent<API::LogEvent::EventLogger>("EventLogger");
    TypeRegistry::RegisterComponent<API::LogEvent::AttributionLogger>("AttributionLogger");
    TypeRegistry::RegisterComponent<NoInternetGUI>("NoInternetGUI");
    TypeRegistry::RegisterComponent<HouseAdsQv>("HouseAdsQv");
    // A screen takes no text name here: its template is found by class name, so renaming
    // HouseAdGUI means renaming its template too.
    KeloExtension::GUI::BaseGUIExtension::Register<HouseAdGUI>();
}
