#include "engine/core/Runtime.h"

namespace engine {

void RegisterPlatformModule(Runtime&) {}

}  // namespace engine
