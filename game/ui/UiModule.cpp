/*
 * Fills the engine's type registry with the interface's components, so that each can be found by a
 * plain string name. Most entries pair a class with a literal, while the quit screen goes through
 * BaseGUIExtension, which derives the name from the class and also lists it for tools. The names
 * carry no namespace, so they must stay unique across all the namespaces used here.
 */
#include "game/ui/UiModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/GUIController.h"
#include "game/ui/QuitGameGUI.h"
#include "game/ui/anim/GUIAnim.h"
#include "game/ui/anim/GraphicFade.h"
#include "game/ui/anim/GraphicMove.h"
#include "game/ui/anim/GraphicScale.h"
#include "game/ui/audio/AudioItem.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/AudioSettingSlider.h"
#include "game/ui/audio/BaseSettingToggle.h"
#include "game/ui/audio/ToggleButton.h"
#include "game/ui/views/TransitionGUI.h"
#include "game/ui/widgets/ButtonScale.h"
#include "game/ui/widgets/GetPointBar.h"
#include "game/ui/widgets/InventoryBar.h"
#include "game/ui/widgets/LimitedInventoryBar.h"
#include "game/ui/widgets/SaveNotice.h"
#include "game/ui/widgets/Timer.h"
#include "game/ui/widgets/TransformFollowerManager.h"
#include "game/ui/widgets/TransformFollowerUI.h"
#include "game/ui/widgets/UIFollowPoint.h"

void RegisterUiTypes() {
    using engine::TypeRegistry;
    namespace A = KeloExtension::Animation;
    namespace G = KeloExtension::GUI;
    namespace Au = KeloExtension::Audio;
    TypeRegistry::RegisterComponent<G::GUIController>("GUIController");
    // The name comes from typeid, so renaming this class changes its registered name, whereas the
    // literals around it stay put. Repeated calls register the type again but add the name to the
    // tools' list once.
    G::BaseGUIExtension::Register<G::QuitGameGUI>();
    TypeRegistry::RegisterComponent<A::GUIAnim>("GUIAnim");
    // Only the concrete animations are registered; their base has pure virtual methods and cannot
    // be instantiated.
    TypeRegistry::RegisterComponent<A::GraphicFade>("GraphicFade");
    TypeRegistry::RegisterComponent<A::GraphicMove>("GraphicMove");
    TypeRegistry::RegisterComponent<A::GraphicScale>("GraphicScale");
    // Goes to the registry alone, so this call does not add it to AllImplements.
    TypeRegistry::RegisterComponent<G::TransitionGUI>("TransitionGUI");
    TypeRegistry::RegisterComponent<G::ButtonScale>("ButtonScale");
    TypeRegistry::RegisterComponent<G::Timer>("Timer");
    TypeRegistry::RegisterComponent<G::SaveNotice>("SaveNotice");
    TypeRegistry::RegisterComponent<KeloExtension::UI::GetPointBar>("GetPointBar");
    TypeRegistry::RegisterComponent<InventoryBar>("InventoryBar");
    TypeRegistry::RegisterComponent<LimitedInventoryBar>("LimitedInventoryBar");
    TypeRegistry::RegisterComponent<G::TransformFollowerManager>("TransformFollowerManager");
    TypeRegistry::RegisterComponent<G::TransformFollowerUI>("TransformFollowerUI");
    TypeRegistry::RegisterComponent<G::BasicFP>("BasicFP");
    TypeRegistry::RegisterComponent<Au::AudioManager>("AudioManager");
    TypeRegistry::RegisterComponent<Au::AudioItem>("AudioItem");
    TypeRegistry::RegisterComponent<Au::AudioSettingSlider>("AudioSettingSlider");
    // Both switches inherit their enable and disable handling from BaseSettingToggle, which is
    // abstract and so has no entry.
    TypeRegistry::RegisterComponent<Au::AudioToggle>("AudioToggle");
    TypeRegistry::RegisterComponent<Au::VibrateToggler>("VibrateToggler");
    TypeRegistry::RegisterComponent<Au::ToggleButton>("ToggleButton");
}
