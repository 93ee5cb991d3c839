/*
 * Opens a stereo float output through SDL and feeds it from the audio system. Open initializes the
 * SDL audio subsystem, opens the default device and starts it; from then on SDL calls back on its
 * own thread, and each call renders one block. The destructor undoes whichever of these steps
 * succeeded.
 */
#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(AudioSystem& system) : system_(system) {}
    ~SdlAudioDevice() override {
        // Closing comes first because it ends the callbacks, which use this object and the system.
        if (device_) SDL_CloseAudioDevice(device_);
        if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Open(int rate) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(Str("audio: SDL audio unavailable: ", SDL_GetError()));
            return false;
        }
        // Set before the device is opened, so that a failure there still shuts the subsystem down.
        initialized_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = &SdlAudioDevice::Callback;
        // The callback gets this raw pointer, so the object must stay at one address while the
        // device is open.
        want.userdata = this;
        // Allowing no changes makes SDL convert to the hardware format itself, so Render can count
        // on the requested rate, float samples and two channels.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) {
            Log::Info(Str("audio: no SDL audio device: ", SDL_GetError()));
            return false;
        }
        // SDL opens devices paused; without this call the callback would never run.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    bool IsNull() const override { return false; }
    int SampleRate() const override { return AudioSystem::kSampleRate; }

private:
    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        // A stereo float frame is 8 bytes, so a 4096-byte buffer asks for 512 frames.
        self->system_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    }
    AudioSystem& system_;
    SDL_AudioDeviceID device_ = 0;
    bool initialized_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioSystem& system, int sampleRate) {
    auto device = std::make_unique<SdlAudioDevice>(system);
    // Returning null destroys the half-opened device, and EnsureDevice then falls back to the null
    // one.
    if (!device->Open(sampleRate)) return nullptr;
    return device;
}

}  // namespace engine
