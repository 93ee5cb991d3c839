/*
 * Registers the screen and list component types, then fills the static hooks through which the app
 * manager, the checkpoints and the gates open their screens. Each hook looks up the GUI controller
 * at the moment it is called, so the controller need not exist yet when the hooks are set. The
 * hooks without a result simply do nothing when no controller exists, except the flash hook, which
 * still runs its callback.
 */
#include "game/ui/screens/ScreensModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/app/AppManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/EndGateQv.h"
#include "game/app/WorldGateQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/CheckPointGUIQv.h"
#include "game/ui/screens/CheckPointItemQv.h"
#include "game/ui/screens/CompleteGameGUIQv.h"
#include "game/ui/screens/ContinueGUI.h"
#include "game/ui/screens/FlashGUIQv.h"
#include "game/ui/screens/ListCheckPointItemQv.h"
#include "game/ui/screens/LoseGUIQv.h"
#include "game/ui/screens/MapGUIQv.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/screens/RestartGameGUIQv.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/ui/screens/SelectViewGUIQv.h"
#include "game/ui/screens/SkipGUIQv.h"

namespace {
template <class T>
T* OpenScreen() {
    // Gives null when there is no controller, so a caller that uses the result must check it
    // first.
    auto* gui = KeloExtension::GUI::GUIController::Ins();
    return gui ? gui->Open<T>() : nullptr;
}
}  // namespace

void RegisterScreenTypes() {
    using engine::TypeRegistry;
    using KeloExtension::GUI::BaseGUIExtension;
    BaseGUIExtension::Register<PlayGUIQv>();
    BaseGUIExtension::Register<CheckPointGUIQv>();
    BaseGUIExtension::Register<MapGUIQv>();
    BaseGUIExtension::Register<ReviveGUIQv>();
    BaseGUIExtension::Register<SkipGUIQv>();
    BaseGUIExtension::Register<RipGUIQv>();
    BaseGUIExtension::Register<RestartGameGUIQv>();
    BaseGUIExtension::Register<ContinueGUI>();
    BaseGUIExtension::Register<CompleteGameGUIQv>();
    BaseGUIExtension::Register<LoseGUIQv>();
    BaseGUIExtension::Register<SelectViewGUIQv>();
    BaseGUIExtension::Register<FlashGUIQv>();
    TypeRegistry::RegisterComponent<CheckPointItemQv>("CheckPointItemQv");
    TypeRegistry::RegisterComponent<ListCheckPointItemQv>("ListCheckPointItemQv");

    // The only hook that hands its screen back. The explicit return type converts the PlayGUIQv
    // pointer to the base pointer.
    AppManagerQv::OpenPlayScreen = []() -> KeloExtension::GUI::BaseGUI* { return OpenScreen<PlayGUIQv>(); };
    AppManagerQv::OpenMapScreen = [] { OpenScreen<MapGUIQv>(); };
    CheckPointQv::OpenCheckPointScreen = [] { OpenScreen<CheckPointGUIQv>(); };
    EndGateQv::OpenRestartScreen = [] { OpenScreen<RestartGameGUIQv>(); };
    EndGateQv::OpenCompleteScreen = [] { OpenScreen<CompleteGameGUIQv>(); };
    // The world reaches the screen after Open(), so ContinueGUI cannot count on having it while it
    // opens.
    WorldGateQv::OpenContinueScreen = [](const std::shared_ptr<WorldDataZ>& world) {
        if (auto* question = OpenScreen<ContinueGUI>()) question->SetUp(world);
    };
    // `onCovered` runs on both paths: handed to Flash() when the screen is found, called at once
    // otherwise, so the work waiting on it is not lost. It must hold a function, because the
    // fallback calls it unchecked.
    WorldGateQv::OpenFlashScreen = [](std::function<void()> onCovered) {
        auto* gui = KeloExtension::GUI::GUIController::Ins();
        if (auto* flash = gui ? gui->GetGUI<FlashGUIQv>() : nullptr) {
            flash->Flash(std::move(onCovered));
        } else {
            onCovered();
        }
    };
}
