#include "engine/core/Runtime.h"

namespace engine {

// The core has no authored component types of its own; templates and scenes are built in.
void RegisterCoreModule(Runtime&) {}

}  // namespace engine
