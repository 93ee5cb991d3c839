/*
 * Hands each tutorial component to the type registry under a text name.
 */
#include "game/ui/tutorial/TutorialModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/tutorial/CheatingGroupQv.h"
#include "game/ui/tutorial/ClickTutorial.h"
#include "game/ui/tutorial/MovingTutorialQv.h"
#include "game/ui/tutorial/Speech.h"
#include "game/ui/tutorial/TutorialHoleController.h"
#include "game/ui/tutorial/TutorialStartersQv.h"

void RegisterTutorialTypes() {
    using engine::TypeRegistry;
    // The names are literals, independent of the class names: renaming a class leaves its key
    // alone, and changing a literal breaks any lookup by the old one.
    TypeRegistry::RegisterComponent<ClickTutorial>("ClickTutorial");
    TypeRegistry::RegisterComponent<TutorialHoleController>("TutorialHoleController");
    TypeRegistry::RegisterComponent<Speech>("Speech");
    TypeRegistry::RegisterComponent<MovingTutorialQv>("MovingTutorialQv");
    TypeRegistry::RegisterComponent<CheatingGroupQv>("CheatingGroupQv");
    // This type and ShopTutorialQv both come from TutorialStartersQv.h.
    TypeRegistry::RegisterComponent<FirstRunSpeechQv>("FirstRunSpeechQv");
    TypeRegistry::RegisterComponent<ShopTutorialQv>("ShopTutorialQv");
}
