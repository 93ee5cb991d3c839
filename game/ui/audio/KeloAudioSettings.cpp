/*
 * Keeps volume and on/off per mixer type as separate saved values and merges them on reading. The
 * setters store first and raise their event afterwards, because listeners get just the type and
 * read the new value back themselves.
 */
#include "game/ui/audio/KeloAudioSettings.h"

#include <cmath>

#include "game/data/SaveExtension.h"
#include "game/data/SaveKeys.h"

namespace KeloExtension::Audio {

namespace {
int Index(AudioMixerGroupType type) {
    int i = static_cast<int>(type);
    // Keeps the value inside the three-element tables; 7 or -1, for example, becomes 2.
    return i >= 0 && i <= 2 ? i : 2;
}
std::string VolumeKey(AudioMixerGroupType type) {
    return std::string(SaveKeys::AUDIO_VOLUMN) + TypeName(type);
}
std::string OnKey(AudioMixerGroupType type) {
    return std::string(SaveKeys::IS_AUDIO_ON) + TypeName(type);
}
}  // namespace

const char* GroupName(AudioMixerGroupType type) {
    static const char* names[] = {"Master", "BgMusic", "Sfx"};
    return names[Index(type)];
}

const char* VolumeParameter(AudioMixerGroupType type) {
    static const char* names[] = {"MasterVolume", "BgMusicVolume", "SfxVolume"};
    return names[Index(type)];
}

const char* TypeName(AudioMixerGroupType type) {
    static const char* names[] = {"Master", "BgMusic", "SFX"};
    return names[Index(type)];
}

float ToDecibels(float volume) {
    // The small offset keeps log10 away from 0, where it is minus infinity. A volume of 0.5 gives
    // about -6 dB.
    return 20.0f * std::log10(volume + 0.000001f);
}

std::array<float, 3>& KeloAudioSettings::Defaults() {
    static std::array<float, 3> defaults{1, 1, 1};
    return defaults;
}

float KeloAudioSettings::GetStoredVolumn(AudioMixerGroupType type) {
    return SaveExtension::GetFloat(VolumeKey(type), GetDefault(type));
}

float KeloAudioSettings::GetVolumn(AudioMixerGroupType type) {
    return IsOn(type) ? GetStoredVolumn(type) : 0.0f;
}

void KeloAudioSettings::SetVolumn(AudioMixerGroupType type, float volume) {
    // The switch is not touched: while the type is off the new volume is stored, but GetVolumn
    // goes on returning 0.
    SaveExtension::SetFloat(VolumeKey(type), volume);
    OnChangeAudioVolumn.Raise(type);
}

bool KeloAudioSettings::IsOn(AudioMixerGroupType type) {
    // Without a saved value the type counts as on.
    return SaveExtension::GetInt(OnKey(type), 1) == 1;
}

void KeloAudioSettings::SetOn(AudioMixerGroupType type, bool on) {
    SaveExtension::SetInt(OnKey(type), on ? 1 : 0);
    OnChangeAudioState.Raise(type);
}

void KeloAudioSettings::SetDefault(AudioMixerGroupType type, float volume) {
    Defaults()[Index(type)] = volume;
}

float KeloAudioSettings::GetDefault(AudioMixerGroupType type) {
    return Defaults()[Index(type)];
}

}  // namespace KeloExtension::Audio
