/*
 * Makes the UI components known to the type registry and hooks the UI system into the runtime's
 * stages, so that touches are routed in UiEvents and the canvases are drawn in Render.
 */
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RegisterUiModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<Canvas>("Canvas");
    TypeRegistry::RegisterComponent<RectTransform>("RectTransform");
    TypeRegistry::RegisterComponent<Image>("Image");
    TypeRegistry::RegisterComponent<Text>("Text");
    TypeRegistry::RegisterComponent<Button>("Button");
    TypeRegistry::RegisterComponent<Slider>("Slider");
    TypeRegistry::RegisterComponent<Toggle>("Toggle");
    TypeRegistry::RegisterComponent<CanvasGroup>("CanvasGroup");
    TypeRegistry::RegisterComponent<ScrollRect>("ScrollRect");
    TypeRegistry::RegisterComponent<Mask>("Mask");
    TypeRegistry::RegisterComponent<Joystick>("Joystick");
    // A repeated call stops here; otherwise a second pair of hooks would route the touches and
    // draw the UI twice.
    if (runtime.Get<UiSystem>()) return;
    // The runtime takes ownership and the hooks keep a plain reference, so the system must live as
    // long as they can run.
    UiSystem& ui = runtime.Set(std::make_unique<UiSystem>(runtime));
    runtime.AddStageHook(Stage::UiEvents, 0, [&ui] { ui.ProcessPointers(); });
    // Before the renderer's hook (100), which draws what this submits.
    runtime.AddStageHook(Stage::Render, 50, [&ui] { ui.Draw(); });
}

}  // namespace engine
