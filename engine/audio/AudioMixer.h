#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

// A group of the mixer: sources routed to it are scaled by its volume and every parent's.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }  // "Master/Sfx"
    float VolumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
    void SetVolumeDb(float db) { volumeDb_.store(db, std::memory_order_relaxed); }
    // Linear gain of this group and its parents (read by the mixing thread).
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name_, path_;
    std::atomic<float> volumeDb_{0};
    AudioMixerGroup* parent_ = nullptr;  // owned by the same mixer
};

struct AudioMixerGroupDef {
    std::string name;
    std::string parent;  // "" for the root group
    float volume = 0;    // dB
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("parent", parent);
        v("volume", volume);
    }
};

// A named parameter that scripts set in dB; it drives the volume of one group.
struct AudioMixerParamDef {
    std::string name;
    std::string group;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("group", group);
    }
};

// A mixer asset ("AudioMixer"): a tree of groups and the volume parameters it exposes.
// Decibels map to gain as 10^(dB / 20); at or below -80 dB a group is silent.
class AudioMixer final : public Asset {
public:
    std::vector<AudioMixerGroupDef> groups;
    std::vector<AudioMixerParamDef> exposed;

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;  // builds the groups; reports unknown parents and groups
    void Build();              // the same, for mixers made in code

    // Groups whose name, or whose path from the root, equals `name` ("Sfx", "Master/Sfx").
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view name) const;
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    // Sets an exposed parameter in dB; false (and one log line) when there is none by that name.
    bool SetFloat(std::string_view param, float db);
    bool GetFloat(std::string_view param, float& db) const;
    // Back to the group's authored volume.
    bool ClearFloat(std::string_view param);

    static float DbToGain(float db);
    static float GainToDb(float gain);  // gain 0 gives -80 dB

private:
    const AudioMixerParamDef* Param(std::string_view name) const;
    std::vector<std::shared_ptr<AudioMixerGroup>> built_;
};

}  // namespace engine
