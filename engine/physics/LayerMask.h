#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as a bit mask: bit n is layer n (0..31). Layer names come from
// ProjectSettings/Tags.json through the current runtime's resources.
struct LayerMask {
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);  // everything but "IgnoreRaycast"

    // Mask of the named layers; an unknown name adds nothing and logs once.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Layer index of a name, or -1 when unknown.
    static int NameToLayer(std::string_view name);
    // Name of a layer index, or "" when unnamed or out of range.
    static std::string LayerToName(int layer);
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1; }
};

}  // namespace engine
