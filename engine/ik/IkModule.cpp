/*
 * Registers both IK components by name, so data can create them, and gives the runtime the
 * IkSystem that holds their shared cast.
 */
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/FootGrounder.h"
#include "engine/ik/IkSystem.h"

namespace engine {

void RegisterIkModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<BipedIK>("BipedIK");
    TypeRegistry::RegisterComponent<FootGrounder>("FootGrounder");
    runtime.Set(std::make_unique<IkSystem>());
}

}  // namespace engine
