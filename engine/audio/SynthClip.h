#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"

namespace engine {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };
enum class SynthSweep { Linear, Exponential };

// Attack, decay and release in seconds; sustain is a level 0..1. The release takes the last
// `release` seconds of the sound.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    void Fields(FieldVisitor& v) {
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
    }
};

// One note of a layer: `note` is a name such as "C4", "F#3" or "Bb2" (or set `frequency` in Hz);
// time and length are in beats when the layer has a tempo, else in seconds.
struct SynthNote {
    float time = 0;
    float length = 0.25f;
    std::string note;
    float frequency = 0;
    float volume = 1;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("length", length);
        v("note", note);
        v("frequency", frequency);
        v("volume", volume);
    }
};

// An oscillator or noise source. Without notes it sounds once from `start` for `length` seconds
// (0: to the end of the clip), sweeping from `frequency` to `frequencyEnd` (0: no sweep). With
// notes it plays each of them with its waveform and envelope. For noise, `frequency` is the rate
// of new random values and `lowpass` (Hz, 0 = off) darkens it.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float frequency = 440;
    float frequencyEnd = 0;
    SynthSweep sweep = SynthSweep::Exponential;
    float start = 0;
    float length = 0;
    float volume = 1;
    float duty = 0.5f;       // square waves: fraction of the period that is high
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones
    float lowpass = 0;       // Hz
    float bpm = 0;           // tempo for note times; 0 = seconds
    SynthEnvelope envelope;
    std::vector<SynthNote> notes;
    void Fields(FieldVisitor& v) {
        v("wave", wave);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("sweep", sweep);
        v("start", start);
        v("length", length);
        v("volume", volume);
        v("duty", duty);
        v("vibratoRate", vibratoRate);
        v("vibratoDepth", vibratoDepth);
        v("lowpass", lowpass);
        v("bpm", bpm);
        v("envelope", envelope);
        v("notes", notes);
    }
};

// A clip synthesized from a small recipe at load ("SynthClip"): mono, `length` seconds, the sum
// of its layers scaled by `volume` and clipped to -1..1. `seed` fixes the noise. Loaded in a
// runtime that presents, it is rendered on the synthesis thread (it is silent, at its full
// length, until then), so loading the music costs no frame its rendering; headless, where
// nothing is heard, it is never rendered.
class SynthClip final : public AudioClip {
public:
    ~SynthClip() override;
    int rate = 22050;
    float length = 0.5f;
    float volume = 0.8f;
    int seed = 1;
    std::vector<SynthLayer> layers;

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;
    // Renders the samples now, on this thread (after editing the recipe in code).
    void Render();
    // Waits until a rendering started at load has finished.
    void WaitUntilReady() const;

    // Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; 0 when unreadable.
    static float NoteFrequency(const std::string& name);

private:
    // Checks the recipe (one log line per problem) and sizes the samples as silence.
    void Prepare();
    void RenderSamples();
};

}  // namespace engine

ENGINE_ENUM(engine::SynthWave, {"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4});
ENGINE_ENUM(engine::SynthSweep, {"Linear", 0}, {"Exponential", 1});
