#pragma once

namespace engine {
class Runtime;
}

namespace game {

// Registers every engine module's and every game type on a new runtime.
void RegisterGame(engine::Runtime& runtime);

}  // namespace game
