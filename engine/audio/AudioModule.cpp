/*
 * Registers the audio component and asset types and the WAV loader, then creates the audio system.
 */
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<AudioSource>("AudioSource");
    TypeRegistry::RegisterComponent<AudioListener>("AudioListener");
    TypeRegistry::RegisterAsset<AudioMixer>("AudioMixer");
    TypeRegistry::RegisterAsset<SynthClip>("SynthClip");
    // The extension is added back only to the path shown in log messages; `file` is what gets
    // opened.
    Resources::RegisterFileLoader(
        "wav", [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
            return AudioClip::LoadWav(file, path + ".wav");
        });
    // The runtime owns the system, and AudioSystem::Current() finds it there.
    runtime.Set(std::make_unique<AudioSystem>(runtime));
}

}  // namespace engine
