/*
 * Turns authored group and parameter definitions into a tree of live groups, and lets callers
 * change group volumes in decibels by parameter name. Building creates the group objects and links
 * each to its parent; parameter calls then resolve name to group to volume on each use. The
 * definitions are left unchanged by those calls, which is what makes resetting to the authored
 * volume possible. Volumes are atomics, so they can be set while the mixing thread computes gains.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Multiplies linear gains up the parent chain, which equals adding decibels: -6 dB under a -6 dB
// parent gives about 0.25. One silent ancestor makes the result 0.
float AudioMixerGroup::Gain() const {
    float g = 1;
    for (const AudioMixerGroup* p = this; p; p = p->parent_) g *= AudioMixer::DbToGain(p->VolumeDb());
    return g;
}

float AudioMixer::DbToGain(float db) {
    return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// The threshold 1e-4 is exactly -80 dB, matching DbToGain, and keeps zero and negative gains away
// from the logarithm.
float AudioMixer::GainToDb(float gain) {
    return gain <= 1e-4f ? -80.0f : 20.0f * std::log10(gain);
}

void AudioMixer::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("groups", groups);
    v("exposed", exposed);
}

void AudioMixer::OnLoaded() {
    Build();
}

void AudioMixer::Build() {
    const std::string where = Path().empty() ? std::string("audio mixer") : Path();
    built_.clear();
    for (const auto& def : groups) {
        // The first definition of a name wins. Unique names matter because parents and parameters
        // are looked up by name alone.
        if (FindGroup(def.name)) {
            Log::Warning(Str(where, ": duplicate group '", def.name, "'"));
            continue;
        }
        AudioMixerGroup* parent = nullptr;
        std::string path = def.name;
        if (!def.parent.empty()) {
            // Only groups already built can be found, so a group can't become its own ancestor and
            // the walk in Gain() ends. With an unknown parent the group is still built, as a root
            // whose path is just its name.
            auto p = FindGroup(def.parent);
            if (!p) {
                Log::Warning(Str(where, ": group '", def.name, "': no parent '", def.parent,
                                 "' (list parents first)"));
            } else {
                parent = p.get();
                path = p->Path() + "/" + def.name;
            }
        }
        auto g = std::make_shared<AudioMixerGroup>(def.name, path);
        g->parent_ = parent;
        g->SetVolumeDb(def.volume);
        built_.push_back(std::move(g));
    }
    for (const auto& p : exposed) {
        if (!FindGroup(p.group))
            Log::Warning(Str(where, ": parameter '", p.name, "': no group '", p.group, "'"));
    }
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view name) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : built_) {
        if (g->Name() == name || g->Path() == name) out.push_back(g);
    }
    return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : built_) {
        if (g->Name() == name) return g;
    }
    return nullptr;
}

const AudioMixerParamDef* AudioMixer::Param(std::string_view name) const {
    for (const auto& p : exposed) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    const AudioMixerParamDef* p = Param(name);
    auto g = p ? FindGroup(p->group) : nullptr;
    if (!g) {
        Log::WarningOnce(Str("mixer-param:", Path(), ":", name),
                         Str(Path(), ": no exposed parameter '", name, "'"));
        return false;
    }
    // NaN and both infinities are stored as -80 dB, so a bad value silences the group instead of
    // spreading through the mix.
    g->SetVolumeDb(std::isfinite(db) ? db : -80.0f);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    const AudioMixerParamDef* p = Param(name);
    auto g = p ? FindGroup(p->group) : nullptr;
    // `db` is left untouched when the lookup fails.
    if (!g) return false;
    db = g->VolumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const AudioMixerParamDef* p = Param(name);
    if (!p) return false;
    for (const auto& def : groups) {
        // Takes the first definition of that name, the same one Build kept when there were
        // duplicates.
        if (def.name == p->group) {
            if (auto g = FindGroup(def.name)) g->SetVolumeDb(def.volume);
            return true;
        }
    }
    return false;
}

}  // namespace engine
