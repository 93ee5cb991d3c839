/*
 * Binds four component types to the strings under which the type registry knows them; a string
 * changed here no longer matches data authored with the old one.
 */
#include "game/util/UtilModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/util/DontDestroyTag.h"
#include "game/util/KeloEManager.h"
#include "game/util/PoolObjects.h"
#include "game/util/RecyclableObject.h"

void RegisterUtilTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<DontDestroyTag>("DontDestroyTag");
    TypeRegistry::RegisterComponent<KeloExtension::RecyclableObject>("RecyclableObject");
    TypeRegistry::RegisterComponent<KeloExtension::PoolObjects>("PoolObjects");
    TypeRegistry::RegisterComponent<KeloExtension::KeloEManager>("KeloEManager");
}
