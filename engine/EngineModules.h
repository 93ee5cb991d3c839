#pragma once

namespace engine {

class Runtime;

// Registers the component and asset types of every engine module that is built, in dependency
// order. Called once per Runtime, before any scene is loaded.
void RegisterEngineModules(Runtime& runtime);

}  // namespace engine
