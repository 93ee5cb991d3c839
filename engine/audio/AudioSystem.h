#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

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
// listener and the output device. The device is chosen from the setting "audio.device": "null"
// (no output; playback still advances by real time at the end of each frame, without mixing),
// "sdl" (the sound card, mixed on SDL's thread), or unset: SDL unless SDL_AUDIODRIVER is
// "dummy". The SDL device is opened on a worker thread from the first frame on, so no frame
// waits for the sound card; until it is open, playback waits. When no SDL device opens, the
// null device is used.
class AudioSystem {
public:
    static constexpr int kSampleRate = 48000;
    // The master bus ends in a limiter: no output sample passes the ceiling (-1 dBFS).
    static constexpr float kLimiterCeiling = 0.891f;
    static constexpr float kLimiterReleaseSeconds = 0.25f;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();  // null without the audio module

    // Mixes `frames` stereo frames into `out` (interleaved, overwritten), through the master
    // limiter, and advances playback. Called by the device; tests and benchmarks may call it on a
    // null device.
    void Render(float* out, int frames);
    // The limiter's gain after the last Render (1: not limiting).
    float LimiterGain() const { return limiterGain_; }
    // Starts opening the output device if that has not begun (the first frame does it).
    void EnsureDevice();
    // True on the null device, and while the SDL device is still being opened.
    bool UsesNullDevice() const;
    // Waits until the device is chosen and open (tests, tools).
    void WaitForDevice();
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
    void Limit(float* out, int frames);
    // Moves playback on by `frames` output frames without mixing (the null device).
    void Advance(int frames);

    enum class DeviceState { None, Opening, Sdl, Null };

    Runtime& runtime_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<AudioVoice>> voices_;
    Registry<AudioSource> sources_;
    Ref<AudioListener> listener_;
    std::unique_ptr<AudioDevice> device_;  // written by the opening thread before state_ says so
    std::atomic<DeviceState> state_{DeviceState::None};
    std::thread opener_;
    double nullFrames_ = 0;
    float limiterGain_ = 1;  // mixing thread, under mutex_
    int hooks_[3] = {0, 0, 0};
};

// Opens the SDL output (SdlAudioDevice.cpp); null when no device opens.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioSystem& system, int sampleRate);

}  // namespace engine
