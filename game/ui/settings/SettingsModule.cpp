/*
 * Wires the settings pop-ups into the game: one function registers the screens and components,
 * then fills three hooks through which other code opens the pause pop-up, the rating screen and a
 * web address. The two hooks that open a screen ask GUIController for its instance when they run,
 * not at registration.
 */
#include "game/ui/settings/SettingsModule.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/OpenUrl.h"
#include "game/data/GameExtensions.h"
#include "game/ui/GUIController.h"
#include "game/ui/gamepad/GamepadNavigatorQv.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/settings/BackgroundPauseQv.h"
#include "game/ui/settings/MirrorLayoutQv.h"
#include "game/ui/settings/OptionToggle.h"
#include "game/ui/settings/RateGUI.h"
#include "game/ui/settings/RateStar.h"
#include "game/ui/settings/SettingCameraGUI.h"
#include "game/ui/settings/SettingGUIQv.h"
#include "game/ui/settings/SettingGroupQv.h"

void RegisterSettingsTypes() {
    using engine::TypeRegistry;
    using KeloExtension::GameExtensions;
    using KeloExtension::GUI::BaseGUIExtension;
    using KeloExtension::GUI::GUIController;
    using KeloExtension::GUI::RateGUI;
    BaseGUIExtension::Register<SettingGUIQv>();
    BaseGUIExtension::Register<SettingCameraGUI>();
    BaseGUIExtension::Register<RateGUI>();
    // The name is a plain string, so renaming a class does not rename its registration.
    TypeRegistry::RegisterComponent<SettingGroupQv>("SettingGroupQv");
    TypeRegistry::RegisterComponent<OptionToggle>("OptionToggle");
    TypeRegistry::RegisterComponent<BackgroundPauseQv>("BackgroundPauseQv");
    TypeRegistry::RegisterComponent<MirrorLayoutQv>("MirrorLayoutQv");
    TypeRegistry::RegisterComponent<GamepadNavigatorQv>("GamepadNavigatorQv");
    TypeRegistry::RegisterComponent<KeloExtension::GUI::RateStar>("RateStar");

    PlayGUIQv::OpenSettingScreen = [] { GUIController::Ins()->Open<SettingGUIQv>(); };
    GameExtensions::SetRatingScreenOpener([](GameExtensions::Finish finish) {
        RateGUI* rate = GUIController::Ins()->Open<RateGUI>();
        // The finish callback is handled on both paths: called at once, if there is one, when no
        // rating screen opens, and otherwise handed to the screen through OnClose. Without the
        // early call, a caller waiting for it would hear nothing.
        if (!rate) {
            if (finish) finish();
            return;
        }
        rate->OnClose(std::move(finish));
    });
    GameExtensions::SetUrlOpener([](const std::string& url) { engine::OpenUrl(url); });
}
