/*
 * Turns layer names into indices and bit masks, using the current runtime's resources. Layers 0
 * and 3 together give the mask 0b1001, which is 9.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::WarningOnce(Str("LayerMask.", name), Str("LayerMask: unknown layer '", name, "'"));
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without a runtime there are no resources to ask, so only "Default" is known, as layer 0;
    // LayerToName mirrors this.
    if (!Runtime::Exists()) return name == "Default" ? 0 : -1;
    return Runtime::Current().GetResources().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (!Runtime::Exists()) return layer == 0 ? "Default" : "";
    return Runtime::Current().GetResources().LayerName(layer);
}

}  // namespace engine
