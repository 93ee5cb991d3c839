/*
 * Turns a recipe of oscillator and noise layers into mono float samples. OnLoaded has Prepare
 * correct the rate and length and size a silent buffer, then queues RenderSamples on one
 * background thread, which adds each voice through RenderVoice and then scales and clips the sum.
 * The atomic `ready_` is the handshake between the threads: cleared before the job is queued, set
 * after the last sample is written. Render and the destructor wait on it before touching the
 * buffer.
 */
#include "engine/audio/SynthClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr double kTau = 6.283185307179586;

// The synthesis thread: renders queued clips one after another, for the program's life.
class SynthThread {
public:
    static SynthThread& Get() {
        static SynthThread thread;
        return thread;
    }
    void Queue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }
    ~SynthThread() {
        {
            // Set under the mutex so the change can't fall between the worker's test of the
            // condition and its sleep, where the wake-up would be lost.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, with nothing left to render
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::thread thread_;
    bool stop_ = false;
};
constexpr float kMaxSeconds = 120;

// The release multiplies whatever level the attack, decay or sustain gives, so a voice shorter
// than those stages still fades out. With sustain 0.7, release 0.05 and a length of 0.25, t =
// 0.225 leaves 0.025 s: 0.7 × 0.5 = 0.35.
float Envelope(const SynthEnvelope& e, float t, float len) {
    float level;
    if (t < e.attack) {
        level = e.attack > 0 ? t / e.attack : 1.0f;
    } else if (t < e.attack + e.decay) {
        float f = e.decay > 0 ? (t - e.attack) / e.decay : 1.0f;
        level = 1 + (e.sustain - 1) * f;
    } else {
        level = e.sustain;
    }
    float untilEnd = len - t;
    if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0f, untilEnd / e.release);
    return level;
}

struct Voice {
    double start, length;
    float f0, f1, volume;
};

// Renders one voice of a layer into `out` (adding).
void RenderVoice(const SynthLayer& layer, const Voice& v, int rate, uint32_t& noiseState,
                 std::vector<float>& out) {
    const int first = std::max(0, static_cast<int>(std::lround(v.start * rate)));
    const int count = static_cast<int>(std::lround(v.length * rate));
    double phase = 0;
    float held = 0, filtered = 0;
    // Smoothing factor of a one-pole low-pass: 1 passes the wave unchanged, smaller values follow
    // it more slowly. A cutoff of 1000 Hz at rate 22050 gives about 0.25.
    const float lpAlpha =
        layer.lowpass > 0 ? 1.0f - std::exp(static_cast<float>(-kTau) * layer.lowpass / rate) : 1.0f;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        float f = v.f0;
        if (v.f1 > 0 && v.f1 != v.f0) {
            // Halfway from 440 to 880 the linear sweep gives 660 and the exponential one about
            // 622. A start of 0 or less has no usable ratio, so it falls back to linear.
            f = layer.sweep == SynthSweep::Linear || v.f0 <= 0 ? v.f0 + (v.f1 - v.f0) * u
                                                               : v.f0 * std::pow(v.f1 / v.f0, u);
        }
        if (layer.vibratoDepth != 0 && layer.vibratoRate > 0) {
            f *= std::pow(2.0f, layer.vibratoDepth *
                                    std::sin(static_cast<float>(kTau) * layer.vibratoRate * t) / 12.0f);
        }
        double prev = phase;
        // Phase is accumulated, not computed from t, so a sweep or vibrato bends the pitch without
        // jumps in the wave. Dropping the whole part keeps it within one period.
        phase += f / rate;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        float s = 0;
        switch (layer.wave) {
            case SynthWave::Sine:
                s = static_cast<float>(std::sin(kTau * phase));
                break;
            case SynthWave::Square:
                s = p < layer.duty ? 1.0f : -1.0f;
                break;
            case SynthWave::Triangle:
                s = 4 * std::abs(p - 0.5f) - 1;
                break;
            case SynthWave::Saw:
                s = 2 * p - 1;
                break;
            case SynthWave::Noise:
                if (phase < prev || i == 0) {  // a new random value each period
                    noiseState ^= noiseState << 13;
                    noiseState ^= noiseState >> 17;
                    noiseState ^= noiseState << 5;
                    held = static_cast<float>(noiseState & 0xFFFFFF) / 8388607.5f - 1.0f;
                }
                s = held;
                break;
        }
        filtered += (s - filtered) * lpAlpha;
        out[first + i] += filtered * v.volume * Envelope(layer.envelope, t, static_cast<float>(v.length));
    }
}

}  // namespace

float SynthClip::NoteFrequency(const std::string& name) {
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = offsets[letter - 'A'];
    size_t i = 1;
    // An accidental may cross the octave: Cb4 gives semitone -1 and so note 59, the same as B3.
    if (name[i] == '#')
        semitone += 1, ++i;
    else if (name[i] == 'b')
        semitone -= 1, ++i;
    if (i >= name.size()) return 0;
    int octave = 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    // A4 is (4 + 1) × 12 + 9 = 69, the 440 Hz reference; 12 steps more double the frequency.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

void SynthClip::Fields(FieldVisitor& v) {
    AudioClip::Fields(v);
    v("rate", rate);
    v("length", length);
    v("volume", volume);
    v("seed", seed);
    v("layers", layers);
}

SynthClip::~SynthClip() {
    WaitUntilReady();  // the synthesis thread may still be writing this clip's samples
}

void SynthClip::OnLoaded() {
    Prepare();
    if (Runtime::Exists() && Runtime::Current().IsHeadless()) return;  // nothing will hear it
    // Cleared before queuing: done afterwards, it could overwrite the job's own `true` and leave
    // waiters blocked.
    ready_.store(false, std::memory_order_release);
    SynthThread::Get().Queue([this] {
        // The job reads the recipe on the synthesis thread, so the fields must not change until
        // WaitUntilReady returns.
        RenderSamples();
        // Pairs with the acquire in WaitUntilReady: whoever sees true there also sees the finished
        // samples.
        ready_.store(true, std::memory_order_release);
        ready_.notify_all();
    });
}

void SynthClip::Render() {
    // Prepare replaces the buffer a queued job may still be writing, so the wait comes first.
    WaitUntilReady();
    Prepare();
    RenderSamples();
}

void SynthClip::WaitUntilReady() const {
    ready_.wait(false, std::memory_order_acquire);
}

void SynthClip::Prepare() {
    const std::string where = Path().empty() ? std::string("synth clip") : Path();
    rate = std::clamp(rate, 8000, 96000);
    // Written as a negation so that NaN is rejected too.
    if (!(length > 0) || length > kMaxSeconds) {
        Log::Warning(Str(where, ": length must be in (0, ", kMaxSeconds, "] s; using 0.5"));
        length = 0.5f;
    }
    sampleRate = rate;
    channels = 1;
    // Zeroed on each call because voices add to what is there; the default recipe gives 0.5 ×
    // 22050 = 11025 samples.
    samples.assign(static_cast<size_t>(std::lround(length * rate)), 0.0f);
    for (const SynthLayer& layer : layers) {
        for (const SynthNote& n : layer.notes) {
            if (n.frequency <= 0 && NoteFrequency(n.note) <= 0)
                Log::Warning(Str(where, ": unreadable note '", n.note, "'"));
        }
    }
}

// Fills the samples sized by Prepare; touches nothing else the main thread reads.
void SynthClip::RenderSamples() {
    // One state runs through all the layers, so adding or reordering noise layers changes the
    // noise of later ones. The + 1 gives seed 0 a state of 1, since xorshift never leaves 0.
    uint32_t noise = static_cast<uint32_t>(seed) * 2654435761u + 1u;
    for (const SynthLayer& layer : layers) {
        if (layer.notes.empty()) {
            // A layer starting past the clip's end gets a negative length here and adds nothing.
            double len = layer.length > 0 ? layer.length : length - layer.start;
            RenderVoice(layer, {layer.start, len, layer.frequency, layer.frequencyEnd, layer.volume}, rate,
                        noise, samples);
            continue;
        }
        // At 120 bpm a beat is 0.5 s, so a note at time 3 starts 1.5 s after the layer does.
        double beat = layer.bpm > 0 ? 60.0 / layer.bpm : 1.0;
        for (const SynthNote& n : layer.notes) {
            float f = n.frequency > 0 ? n.frequency : NoteFrequency(n.note);
            if (f <= 0) continue;  // reported by Prepare
            RenderVoice(layer, {layer.start + n.time * beat, n.length * beat, f, 0, layer.volume * n.volume},
                        rate, noise, samples);
        }
    }
    for (float& s : samples) s = std::clamp(s * volume, -1.0f, 1.0f);
}

}  // namespace engine
