#pragma once

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace KeloExtension::Audio {

enum class AudioMixerGroupType { Master = 0, BgMusic = 1, SFX = 2 };

// Mixer names of a type: group "Master" / "BgMusic" / "Sfx", exposed parameter "MasterVolume" /
// "BgMusicVolume" / "SfxVolume"; any other value uses the effects names.
const char* GroupName(AudioMixerGroupType type);
const char* VolumeParameter(AudioMixerGroupType type);
// The enumeration name used in saved keys: "Master", "BgMusic", "SFX".
const char* TypeName(AudioMixerGroupType type);
// A volume 0..1 in decibels: 20·log10(v + 0.000001); 0 gives −120 dB, 1 about 0 dB.
float ToDecibels(float volume);

// The player's volume and on/off per mixer type, in the preferences store:
// "audio_volumn_" + name (float, default GetDefault) and "is_audio_on_" + name (int, 1 = on).
class KeloAudioSettings {
public:
    // 0 while the type is off, else the saved volume (or the type's default).
    static float GetVolumn(AudioMixerGroupType type);
    // The saved volume whatever the on/off state.
    static float GetStoredVolumn(AudioMixerGroupType type);
    static void SetVolumn(AudioMixerGroupType type, float volume);
    static bool IsOn(AudioMixerGroupType type);
    static void SetOn(AudioMixerGroupType type, bool on);
    static void Toggle(AudioMixerGroupType type) { SetOn(type, !IsOn(type)); }
    static void SetDefault(AudioMixerGroupType type, float volume);
    static float GetDefault(AudioMixerGroupType type);

    static inline engine::Event<AudioMixerGroupType> OnChangeAudioVolumn;
    static inline engine::Event<AudioMixerGroupType> OnChangeAudioState;

private:
    static std::array<float, 3>& Defaults();
};

}  // namespace KeloExtension::Audio

ENGINE_ENUM(KeloExtension::Audio::AudioMixerGroupType, {"Master", 0}, {"BgMusic", 1}, {"SFX", 2});
