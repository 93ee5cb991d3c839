/*
 * Sets up input for a runtime at most once: it stores the state, attaches a script when the
 * setting names one that loads, and hooks the start and end of each frame.
 */
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

void RegisterInputModule(Runtime& runtime) {
    if (runtime.Get<InputState>()) return;
    InputState& state = runtime.Set(std::make_unique<InputState>());
    // The program passes --input-script through this setting.
    if (auto path = Settings::Get("input_script"); path && !path->empty()) {
        if (auto script = InputScript::Load(*path)) state.SetScript(std::move(script));
    }
    // Both hooks hold a reference to the state, so it must outlive them.
    runtime.AddStageHook(Stage::Input, 0, [&state] { state.BeginFrame(); });
    runtime.AddStageHook(Stage::EndOfFrame, 0, [&state] { state.EndFrame(); });
}

}  // namespace engine
