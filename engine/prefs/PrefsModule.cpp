#include "engine/core/Runtime.h"

namespace engine {

// The store itself is opened by the application (it knows the data folder), which also flushes
// it at the end of every frame.
void RegisterPrefsModule(Runtime&) {}

}  // namespace engine
