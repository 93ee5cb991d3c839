/*
 * Keeps a list of voices and turns them into stereo output, or just moves them forward when no
 * sound card is in use. Frame hooks drive the main-thread side: one starts opening the device, one
 * copies source settings into the voices, and one advances playback on the null device. With an
 * SDL device, Render mixes the voices instead and ends in the limiter. One mutex guards the voice
 * list and its contents, while the atomic device state decides which of the two paths moves
 * playback.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
class NullAudioDevice final : public AudioDevice {
public:
    bool IsNull() const override { return true; }
    int SampleRate() const override { return AudioSystem::kSampleRate; }
};
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
    // Opened from the first frame rather than here, so the opening thread's SDL set-up cannot
    // race the window's on the main thread.
    hooks_[0] = runtime.AddStageHook(Stage::Input, -1000, [this] { EnsureDevice(); });
    hooks_[1] = runtime.AddStageHook(Stage::LateUpdate, 200, [this] {
        if (!runtime_.IsHeadless()) UpdateSources();  // gains only matter to the mix
    });
    // Uses unscaled time, so sounds keep their pace when the game's time scale changes.
    hooks_[2] =
        runtime.AddStageHook(Stage::Render, 1000, [this] { NullDeviceStep(Time::UnscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    // The worker uses this object and assigns device_, so it has to finish before the device is
    // destroyed.
    if (opener_.joinable()) opener_.join();
    device_.reset();  // stops the SDL thread before the voices go
    for (int id : hooks_) runtime_.RemoveStageHook(id);
}

AudioSystem* AudioSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<AudioSystem>() : nullptr;
}

void AudioSystem::EnsureDevice() {
    // The state leaves None on the first call, so later calls return here and a second opening
    // thread is never started.
    if (state_.load() != DeviceState::None) return;
    std::string choice = Settings::Get("audio.device", "");
    if (choice.empty()) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        choice = driver && std::strcmp(driver, "dummy") == 0 ? "null" : "sdl";
    }
    if (choice != "sdl") {
        if (choice != "null")
            Log::Warning(
                Str("audio: unknown audio.device '", choice, "' (sdl or null); using the null device"));
        device_ = std::make_unique<NullAudioDevice>();
        state_ = DeviceState::Null;
        return;
    }
    state_ = DeviceState::Opening;
    opener_ = std::thread([this] {
        std::unique_ptr<AudioDevice> device = OpenSdlAudioDevice(*this, kSampleRate);
        const bool opened = device != nullptr;
        if (!device) {
            Log::Info("audio: no output device opened; using the null device");
            device = std::make_unique<NullAudioDevice>();
        }
        // The device is stored before the state: a thread that reads Sdl or Null can rely on
        // device_ being set.
        device_ = std::move(device);
        state_ = opened ? DeviceState::Sdl : DeviceState::Null;
    });
}

void AudioSystem::WaitForDevice() {
    EnsureDevice();
    if (opener_.joinable()) opener_.join();
}

bool AudioSystem::UsesNullDevice() const {
    return state_.load() != DeviceState::Sdl;
}

void AudioSystem::NullDeviceStep(float dt) {
    const DeviceState state = state_.load();
    // Setting the state is the worker's last step, so this join collects a finished thread and
    // hardly waits.
    if (state == DeviceState::Null && opener_.joinable()) opener_.join();
    if (state != DeviceState::Null) return;  // the sound card plays it, or soon will
    // The fraction of a frame is carried over so that playback doesn't drift. With dt = 1/256 s,
    // each call adds 187.5 frames: the first advances 187 and keeps 0.5, the second advances 188.
    nullFrames_ += static_cast<double>(dt) * kSampleRate;
    int frames = static_cast<int>(nullFrames_);
    nullFrames_ -= frames;
    if (frames > 0) Advance(frames);
}

namespace {
// Moves a playing voice on by `frames` output frames without mixing it.
void AdvanceVoice(AudioVoice& v, int frames, int outputRate) {
    const int n = v.clip->Frames();
    if (n <= 0) {
        v.playing = false;
        return;
    }
    // Clip frames per output frame. A 44100 Hz clip at pitch 1 gives 0.91875, so 480 output frames
    // move it by 441. A negative pitch counts as 0 and holds the position.
    const double step = std::max(0.0f, v.pitch) * v.clip->sampleRate / static_cast<double>(outputRate);
    double pos = v.position + step * frames;
    if (pos >= n) {
        if (v.loop) {
            // One step can cover several passes of a short clip, hence the remainder: position 250
            // in a 100-frame clip becomes 50.
            pos = std::fmod(pos, static_cast<double>(n));
        } else {
            v.playing = false;
        }
    }
    v.position = pos;
}
}  // namespace

void AudioSystem::Advance(int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& vp : voices_) {
        AudioVoice& v = *vp;
        if (v.playing && !v.paused && v.clip) AdvanceVoice(v, frames, kSampleRate);
    }
}

void AudioSystem::Render(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    // Held until the limiter is done, so voices can't change or leave the list in the middle of a
    // block.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& vp : voices_) {
        AudioVoice& v = *vp;
        if (!v.playing || v.paused || !v.clip) continue;
        const AudioClip& clip = *v.clip;
        if (!clip.Ready()) {  // still being synthesized: silence, on time
            AdvanceVoice(v, frames, kSampleRate);
            continue;
        }
        const int n = clip.Frames();
        if (n <= 0) {
            v.playing = false;
            continue;
        }
        const float group = v.group ? v.group->Gain() : 1.0f;
        const float gl = v.gainL * group, gr = v.gainR * group;
        const double step = std::max(0.0f, v.pitch) * clip.sampleRate / static_cast<double>(kSampleRate);
        const float* s = clip.samples.data();
        const bool stereo = clip.channels == 2;
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, which keeps i0 below n even when the last step overshot
            // the end.
            if (pos >= n) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                pos = std::fmod(pos, static_cast<double>(n));
            }
            int i0 = static_cast<int>(pos);
            // The last frame blends into the first when looping, otherwise into itself. At
            // position 99.25 of a 100-frame loop, the result is 0.75 of frame 99 plus 0.25 of
            // frame 0.
            int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            float f = static_cast<float>(pos - i0);
            float l, r;
            if (stereo) {
                l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * f;
                r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * f;
            } else {
                l = r = s[i0] + (s[i1] - s[i0]) * f;
            }
            out[2 * i] += l * gl;
            out[2 * i + 1] += r * gr;
            pos += step;
        }
        // Catches a clip that ends exactly with the block, so it doesn't count as playing until
        // the next one. A looping voice may keep a position past the end, which the next block
        // wraps.
        if (v.playing && pos >= n && !v.loop) v.playing = false;
        v.position = pos;
    }
    Limit(out, frames);
}

void AudioSystem::Limit(float* out, int frames) {
    // Master-bus limiter, stereo-linked: a frame louder than the ceiling pulls the gain down to
    // fit it at once (no sample ever passes the ceiling); the gain then recovers smoothly.
    static const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kSampleRate));
    float g = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        // A NaN would pass through the clamp below, and an infinity would drive the gain to 0,
        // which then recovers only slowly.
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        const float peak = std::max(std::abs(l), std::abs(r));
        const float target = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
        // A peak of 1.782 drops the gain to 0.5 at once. Afterwards each frame closes about
        // 1/12000 of the gap to the target, so after 0.25 s of quiet the gain is back to about
        // 0.82.
        g = target < g ? target : g + (target - g) * release;
        // The gain never exceeds the target, so the clamp only trims rounding error.
        l = std::clamp(l * g, -kLimiterCeiling, kLimiterCeiling);
        r = std::clamp(r * g, -kLimiterCeiling, kLimiterCeiling);
    }
    // Kept for the next block, so the recovery continues without a jump at the boundary.
    limiterGain_ = g;
}

std::shared_ptr<AudioVoice> AudioSystem::NewVoice() {
    auto v = std::make_shared<AudioVoice>();
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.push_back(v);
    return v;
}

void AudioSystem::ReleaseVoice(const std::shared_ptr<AudioVoice>& voice) {
    // Waits for a block being mixed; once this returns, the mixer no longer uses the voice.
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase(voices_, voice);
}

void AudioSystem::AddSource(AudioSource& source) {
    sources_.Add(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    sources_.Remove(&source);
}

void AudioSystem::SetListener(AudioListener* listener) {
    listener_ = Ref<AudioListener>(listener);
}

size_t AudioSystem::PlayingVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (auto& v : voices_) n += v->playing && !v->paused;
    return n;
}

void AudioSystem::UpdateSources() {
    AudioListener* listener = listener_.Get();
    // A disabled listener is treated like none at all.
    if (listener && !listener->IsActiveAndEnabled()) listener = nullptr;
    // Taken once for all sources, because SyncVoice expects the lock to be held. The mutex is not
    // recursive, so nothing called from the loop may lock it again.
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioSource* src : sources_.Items()) src->SyncVoice(listener);
}

}  // namespace engine
