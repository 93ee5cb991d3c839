/*
 * Looks up the current runtime's IkSystem, giving null without a runtime.
 */
#include "engine/ik/IkSystem.h"

#include "engine/core/Runtime.h"

namespace engine {

IkSystem* IkSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<IkSystem>() : nullptr;
}

}  // namespace engine
