#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioMixerGroup;
class AudioSource;
class Runtime;

// What one playing source hands to the mixer. Owned by the system; written on the main thread
// under the system's lock, read by the mixing thread under the same lock.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> group;
    double position = 0;  // frames into the clip
    float pitch = 1;
    float gainL = 1, gainR = 1;  // volume, distance and pan
    bool loop = false;
    bool playing = false;
    bool paused = false;
};

// An output that pulls mixed audio from the system.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool IsNull() const = 0;
    virtual int SampleRate() const = 0;
};

// The runtime's audio (a service of the audio module): the voices of playing sources, the
// listener and the output device. The device is chosen at the first Play from the setting
// "audio.device": "null" (no output; playback still advances by real time at the end of each
// frame), "sdl" (the sound card, mixed on SDL's thread), or unset: SDL unless SDL_AUDIODRIVER
// is "dummy". When no SDL device opens the null device is used.
class AudioSystem {
public:
    static constexpr int kSampleRate = 48000;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();  // null without the audio module

    // Mixes `frames` stereo frames into `out` (interleaved, overwritten) and advances playback.
    // Called by the device; tests and benchmarks may call it on a null device.
    void Render(float* out, int frames);
    // Opens the output device now (normally done by the first Play).
    void EnsureDevice();
    bool UsesNullDevice() const;
    int SampleRate() const { return kSampleRate; }

    // Voices and sources (used by AudioSource and AudioListener).
    std::shared_ptr<AudioVoice> NewVoice();
    void ReleaseVoice(const std::shared_ptr<AudioVoice>& voice);
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void SetListener(AudioListener* listener);
    AudioListener* Listener() const { return listener_.Get(); }
    std::mutex& Lock() { return mutex_; }
    size_t PlayingVoices() const;

    // Recomputes every source's gains from its volume, spatial settings and the listener
    // (frame stage 8, after the camera brain has placed the camera).
    void UpdateSources();

private:
    void NullDeviceStep(float dt);

    Runtime& runtime_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<AudioVoice>> voices_;
    std::vector<Ref<AudioSource>> sources_;
    Ref<AudioListener> listener_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<float> scratch_;
    double nullFrames_ = 0;
    int hooks_[2] = {0, 0};
};

// Opens the SDL output (SdlAudioDevice.cpp); null when no device opens.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioSystem& system, int sampleRate);

}  // namespace engine
