/*
 * Holds one process-wide set of tables that lead from a name to a component or asset descriptor,
 * and from a C++ type back to its name. Adding a type writes both directions, so a descriptor
 * found by name and the name found for an object agree. Components and assets have separate name
 * tables but share the type table.
 */
#include "engine/core/TypeRegistry.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    std::map<std::string, TypeRegistry::ComponentType, std::less<>> components;
    std::map<std::string, TypeRegistry::AssetType, std::less<>> assets;
    std::unordered_map<std::type_index, std::string> names;
};

// Built on first call, so registration can't run before the tables exist.
Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

void TypeRegistry::Add(ComponentType type) {
    R().names[std::type_index(*type.type)] = type.name;
    // The key needs its own copy, since moving type.name into it would leave the stored descriptor
    // nameless.
    std::string name = type.name;
    R().components.insert_or_assign(std::move(name), std::move(type));
}

void TypeRegistry::Add(AssetType type) {
    R().names[std::type_index(*type.type)] = type.name;
    std::string name = type.name;
    R().assets.insert_or_assign(std::move(name), std::move(type));
}

// The pointer refers to the map's own node, so adding other types doesn't invalidate it.
const TypeRegistry::ComponentType* TypeRegistry::FindComponent(std::string_view name) {
    auto it = R().components.find(name);
    return it == R().components.end() ? nullptr : &it->second;
}

const TypeRegistry::AssetType* TypeRegistry::FindAsset(std::string_view name) {
    auto it = R().assets.find(name);
    return it == R().assets.end() ? nullptr : &it->second;
}

std::string_view TypeRegistry::NameOfType(const std::type_info& type) {
    auto it = R().names.find(std::type_index(type));
    return it == R().names.end() ? std::string_view{} : std::string_view(it->second);
}

std::string_view TypeRegistry::NameOf(const Component& component) { return NameOfType(typeid(component)); }
std::string_view TypeRegistry::NameOf(const Asset& asset) { return NameOfType(typeid(asset)); }

// Map order makes the list sorted by name.
std::vector<const TypeRegistry::ComponentType*> TypeRegistry::Components() {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : R().components) out.push_back(&t);
    return out;
}

std::vector<const TypeRegistry::AssetType*> TypeRegistry::Assets() {
    std::vector<const AssetType*> out;
    for (auto& [name, t] : R().assets) out.push_back(&t);
    return out;
}

}  // namespace engine
