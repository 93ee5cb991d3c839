/*
 * Makes the object name for an auto-created service, demangling the C++ type name when the
 * registry has none.
 */
#include "game/util/AutoInstantiateSingletonKelo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/TypeRegistry.h"

namespace KeloExtension::detail {

std::string AutoSingletonObjectName(const std::type_info& type) {
    std::string name(engine::TypeRegistry::NameOfType(type));
    if (name.empty()) {
        int status = 0;
        // The demangler's buffer comes from malloc, hence std::free.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        name = status == 0 && demangled ? demangled.get() : type.name();
        // KeloExtension::PoolObjects becomes PoolObjects.
        if (size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    }
    return "[Kelo Extension] " + name;
}

}  // namespace KeloExtension::detail
