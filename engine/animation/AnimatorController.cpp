/*
 * Turns the names in a controller into hashes and indices, so later lookups compare ints instead
 * of strings. OnLoaded runs Resolve, which hashes the state names, then matches default states,
 * transition targets and parameters through FindState and FindParameter. A name with no match is
 * logged and leaves -1 in its index (0 for a default state), and the pass goes on. The indices are
 * positions in `parameters` and `states`, so reordering either calls for another Resolve.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte of 0x80 or above would sign-extend where char is signed and
        // flip the upper 24 bits too, changing the hash.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void AnimatorController::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("parameters", parameters);
    v("layers", layers);
}

void AnimatorController::OnLoaded() {
    Resolve();
}

// Hashes each name on the spot, so it works before Resolve; the first of two equal names wins.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (StringToHash(parameters[i].name) == hash) return static_cast<int>(i);
    }
    return -1;
}

// Compares stored hashes, so a state added or renamed since the last Resolve is not found by its
// new name.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorController::Resolve() {
    const std::string& file = Path().empty() ? std::string("animator controller") : Path();
    // Must finish before the lookups below, since a transition may name a state later in the list.
    for (auto& l : layers) {
        for (auto& s : l.states) s.nameHash = StringToHash(s.name);
    }
    for (size_t li = 0; li < layers.size(); ++li) {
        AnimatorLayerDef& layer = layers[li];
        if (layer.states.empty()) Log::Warning(Str(file, ": layer '", layer.name, "' has no states"));
        layer.defaultIndex = 0;
        if (!layer.defaultState.empty()) {
            int d = FindState(static_cast<int>(li), StringToHash(layer.defaultState));
            if (d < 0)
                Log::Warning(
                    Str(file, ": layer '", layer.name, "': no default state '", layer.defaultState, "'"));
            // Turns a failed lookup (-1) into the first state; the index is also 0 when the layer
            // has no states.
            layer.defaultIndex = std::max(0, d);
        }
        auto resolve = [&](AnimatorTransitionDef& t, const std::string& from) {
            t.target = FindState(static_cast<int>(li), StringToHash(t.to));
            if (t.target < 0)
                Log::Warning(Str(file, ": transition from '", from, "': no state '", t.to, "'"));
            if (t.conditions.empty() && !t.hasExitTime) {
                Log::Warning(Str(file, ": transition from '", from, "' to '", t.to,
                                 "' has no condition and no exit time"));
            }
            for (auto& c : t.conditions) {
                c.parameterIndex = FindParameter(StringToHash(c.parameter));
                if (c.parameterIndex < 0) {
                    Log::Warning(Str(file, ": transition from '", from, "' to '", t.to, "': no parameter '",
                                     c.parameter, "'"));
                }
            }
        };
        for (auto& t : layer.anyStateTransitions) resolve(t, "Any State");
        for (auto& s : layer.states) {
            for (auto& t : s.transitions) resolve(t, s.name);
            // Ascending thresholds put neighbouring motions side by side: 1, 0, 0.5 becomes 0,
            // 0.5, 1. Equal thresholds keep their authored order.
            std::stable_sort(
                s.motions.begin(), s.motions.end(),
                [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
            // Cleared first so a repeated Resolve keeps no old index.
            s.blendParameterIndex = -1;
            if (!s.motions.empty()) {
                s.blendParameterIndex = FindParameter(StringToHash(s.blendParameter));
                if (s.blendParameterIndex < 0) {
                    Log::Warning(
                        Str(file, ": state '", s.name, "': no blend parameter '", s.blendParameter, "'"));
                }
                for (const auto& m : s.motions) {
                    if (!m.clip)
                        Log::Warning(Str(file, ": state '", s.name, "': a blend motion has no clip"));
                }
            }
            s.speedParameterIndex = -1;
            if (!s.speedParameter.empty()) {
                s.speedParameterIndex = FindParameter(StringToHash(s.speedParameter));
                if (s.speedParameterIndex < 0) {
                    Log::Warning(
                        Str(file, ": state '", s.name, "': no speed parameter '", s.speedParameter, "'"));
                }
            }
        }
    }
}

}  // namespace engine
