/*
 * Describes component and asset types at run time so that they can be created, tested and named
 * without their C++ type being known to the caller. The register templates turn a type into a
 * descriptor of plain values and callbacks, then pass it to the private Add, which stores it.
 * Lookups hand out pointers to the stored descriptors, so nothing is copied.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

// Names of the component and asset types that authored data can create. Each module registers
// its types once from its Register<Name>Module function; registering again is harmless.
class TypeRegistry {
public:
    struct ComponentType {
        std::string name;
        // Empty for a type that is abstract or has no default constructor, so test it before
        // calling.
        std::function<std::unique_ptr<Component>()> create;
        uint32_t phaseMask = 0;
        // Also true for objects of a derived type, because it rests on dynamic_cast.
        bool (*isInstance)(const Component&) = nullptr;
        const std::type_info* type = nullptr;
    };
    struct AssetType {
        std::string name;
        std::function<std::shared_ptr<Asset>()> create;
        bool (*isInstance)(const Asset&) = nullptr;
        const std::type_info* type = nullptr;
    };

    template <class T>
    static void RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType t;
        t.name = std::move(name);
        // The check must be made at compile time, as make_unique<T> wouldn't compile for such
        // types.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        t.phaseMask = PhaseMaskOf<T>();
        t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // type_info objects last until the program ends, so keeping the bare address is fine.
        t.type = &typeid(T);
        Add(std::move(t));
    }

    template <class T>
    static void RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>);
        AssetType t;
        t.name = std::move(name);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
        }
        t.isInstance = [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
        t.type = &typeid(T);
        Add(std::move(t));
    }

    // Null when no type has that name.
    static const ComponentType* FindComponent(std::string_view name);
    static const AssetType* FindAsset(std::string_view name);
    // The registered name of the object's dynamic type, or "" when unregistered.
    static std::string_view NameOf(const Component& component);
    static std::string_view NameOf(const Asset& asset);
    // The view points into the registry's string, so registering the type again can invalidate it.
    static std::string_view NameOfType(const std::type_info& type);
    static std::vector<const ComponentType*> Components();
    static std::vector<const AssetType*> Assets();

private:
    static void Add(ComponentType type);
    static void Add(AssetType type);
};

}  // namespace engine
