/*
 * Checks the audio system through what it renders and what its sources report. The playback tests
 * use clips of one constant value, so the level of a rendered block shows directly which gain was
 * applied on the way. Sources are created in the fixture's world, played, and then moved on either
 * by rendering frames by hand or by stepping the world on the null device. The remaining tests
 * cover decoding WAV files, clips whose samples are not ready yet, and the recipes shipped with
 * the game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A headless world on the null audio device; restores the device setting afterwards.
class AudioTest : public ::testing::Test {
protected:
    // The old value is read in the initialiser list, before the body overwrites it, so the
    // destructor can put it back.
    AudioTest() : previous_(Settings::Get("audio.device", "")) { Settings::Set("audio.device", "null"); }
    ~AudioTest() override { Settings::Set("audio.device", previous_); }

    // The sample count is seconds * rate, cut to a whole number: 0.5 s at 48000 gives 24000
    // samples.
    static std::shared_ptr<AudioClip> Constant(float seconds, float value = 1, int rate = 48000) {
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = rate;
        clip->samples.assign(static_cast<size_t>(seconds * rate), value);
        return clip;
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("source").AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Peak of the left channel over a short block.
    float Peak(int frames = 256) {
        // Render writes interleaved stereo, two floats per frame, with the left channel at the
        // even indices. Measuring also moves playback on: 256 frames at 48 kHz are about 5 ms.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        AudioSystem::Current()->Render(out.data(), frames);
        float peak = 0;
        for (int i = 0; i < frames; ++i) peak = std::max(peak, std::abs(out[2 * i]));
        return peak;
    }

    std::string previous_;
    testing_support::TestWorld world;
};

// The gain is 10^(dB / 20) with a floor: -20 gives 0.1, but -80 gives 0 and not 0.0001.
TEST_F(AudioTest, ExposedParametersScaleTheirGroupsByDecibels) {
    EXPECT_FLOAT_EQ(AudioMixer::DbToGain(0), 1.0f);
    EXPECT_NEAR(AudioMixer::DbToGain(-6.0206f), 0.5f, 1e-4f);
    EXPECT_NEAR(AudioMixer::DbToGain(-20), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(AudioMixer::DbToGain(-80), 0.0f);

    auto mixer = Resources::Load<AudioMixer>("Audio/MainMixer");
    ASSERT_TRUE(mixer);
    AudioSource* sfx = Source(Constant(1, 0.5f));  // under the limiter's ceiling
    sfx->SetOutputGroup(mixer->FindMatchingGroups("Sfx").at(0));
    // Looping keeps the level constant through all the rows, however many blocks they render.
    sfx->loop = true;
    sfx->Play();
    // The small offset keeps the logarithm finite at zero: 0 becomes 20 * log10(0.000001) = -120
    // dB, which is below the floor and therefore silent.
    auto dB = [](float v) { return 20 * std::log10(v + 0.000001f); };  // the settings screen's mapping
    struct Row {
        float master, sfx, music, heard;
    };
    // The master and group gains multiply: 0.5 and 0.5 leave 0.25, so the 0.5 clip peaks at 0.125.
    // Music at 0 changes nothing, because the source is routed to Sfx.
    const Row rows[] = {{1, 1, 1, 1}, {1, 0.5f, 1, 0.5f}, {0.5f, 0.5f, 1, 0.25f},
                        {1, 1, 0, 1}, {0, 1, 1, 0},       {1, 0, 1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.master << " " << r.sfx << " " << r.music);
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", dB(r.master)));
        ASSERT_TRUE(mixer->SetFloat("SfxVolume", dB(r.sfx)));
        ASSERT_TRUE(mixer->SetFloat("BgMusicVolume", dB(r.music)));
        EXPECT_NEAR(Peak(), 0.5f * r.heard, 1e-3f);
    }
    float db = 0;
    mixer->SetFloat("MasterVolume", dB(0));
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", db));
    // The parameter reads back as it was set; the floor applies to the gain, not to the stored
    // decibels.
    EXPECT_NEAR(db, -120, 0.01f);
    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0));
    EXPECT_TRUE(log.Contains("NoSuchVolume"));
}

TEST_F(AudioTest, TheMasterLimiterHoldsEverySampleUnderItsCeilingAndLetsQuietSoundsBe) {
    // Three loud sources at once sum to 2.4: the bus would clip; the limiter keeps the ceiling.
    std::vector<AudioSource*> loud;
    for (int i = 0; i < 3; ++i) {
        loud.push_back(Source(Constant(0.5f, 0.8f)));
        loud.back()->Play();
    }
    // Four seconds outlast the burst and the recovery together (0.5 s + 1.5 s), so a signal is
    // still there to measure at the end.
    AudioSource* quiet = Source(Constant(4, 0.2f));
    quiet->Play();
    const float ceiling = AudioSystem::kLimiterCeiling;
    EXPECT_LT(ceiling, 1.0f);
    float peak = 0;
    std::vector<float> out(2 * 800);
    for (int block = 0; block < 30; ++block) {  // 0.5 s: through the loud burst
        AudioSystem::Current()->Render(out.data(), 800);
        for (float v : out) peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling - 0.01f);  // it does not throw the level away either
    // The 30 blocks of 800 frames end exactly with the burst. Until then the bus carried 3 * 0.8 +
    // 0.2 = 2.6, which needs a gain below 1 / 2.6, about 0.38, to stay under a ceiling of less
    // than 1.
    EXPECT_LT(AudioSystem::Current()->LimiterGain(), 0.5f);
    for (int block = 0; block < 90; ++block) AudioSystem::Current()->Render(out.data(), 800);  // 1.5 s on
    EXPECT_GT(AudioSystem::Current()->LimiterGain(), 0.99f);  // recovered
    // A gain of 0.99 would give 0.198, still within the tolerance.
    EXPECT_NEAR(out[0], 0.2f, 0.003f);                         // the quiet one plays as it is
}

TEST_F(AudioTest, NullDeviceEndsAOneShotOnTimeEvenWhenTheGameIsPaused) {
    AudioSource* shot = Source(Constant(0.5f));
    AudioSource* looped = Source(Constant(0.2f));
    looped->loop = true;
    Time::SetTimeScale(0);  // audio runs on real time
    shot->Play();
    looped->Play();
    EXPECT_TRUE(AudioSystem::Current()->UsesNullDevice());
    // A step is 1/60 s: 27 steps make 0.45 s and 6 more make 0.55 s, so the end of the 0.5 s clip
    // falls between the two checks. The looped clip of 0.2 s has wrapped by then and goes on.
    world.Step(27);  // 0.45 s
    EXPECT_TRUE(shot->IsPlaying());
    EXPECT_NEAR(shot->Time(), 0.45f, 0.02f);
    world.Step(6);  // 0.55 s
    EXPECT_FALSE(shot->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());

    // A paused source counts as not playing but keeps its position, so ten more steps must leave
    // its clock where it was.
    looped->Pause();
    float at = looped->Time();
    world.Step(10);
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_FLOAT_EQ(looped->Time(), at);
    looped->UnPause();
    EXPECT_TRUE(looped->IsPlaying());
    looped->GetGameObject().SetActive(false);  // deactivation stops a source
    EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(AudioTest, PositionedSourcesFadeWithDistanceAndPanToTheirSide) {
    GameObject& ears = GameObject::Create("camera");
    ears.AddComponent<AudioListener>();
    AudioSource* s = Source(Constant(1));
    s->loop = true;
    s->spatialBlend = 1;
    s->rolloff = AudioRolloff::Linear;
    // With a linear fade from 0 to 20 m, half the level is left at 10 m. The expected right
    // channel is that half times sqrt(2) for a pan fully to one side, about 0.707, and the left
    // one is silent.
    s->minDistance = 0;
    s->maxDistance = 20;
    s->GetTransform().SetPosition({10, 0, 0});  // to the listener's right
    s->Play();
    std::vector<float> out(2 * 64);
    AudioSystem::Current()->Render(out.data(), 64);
    EXPECT_NEAR(out[0], 0, 1e-3f);
    EXPECT_NEAR(out[1], 0.5f * std::sqrt(2.0f), 1e-3f);
    // This point is on the listener's centre line, so the left channel that Peak reads would carry
    // sound if the distance did not silence it.
    s->GetTransform().SetPosition({0, 0, 30});  // beyond the maximum distance
    world.Step(1);
    EXPECT_NEAR(Peak(), 0, 1e-6f);
}

// Builds a 16-bit PCM stereo file in memory. Numbers are written byte by byte, lowest first, so
// the result does not depend on the byte order of the machine.
std::vector<unsigned char> Wav16Stereo(const std::vector<int16_t>& interleaved, int rate) {
    std::vector<unsigned char> b;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 36 bytes for the WAVE tag, the fmt chunk and the data
    // header, then the samples, then 10 for the LIST chunk (4 for its name, 4 for its size, 2 of
    // content).
    put32(36 + dataBytes + 10);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T'});
    put32(2);  // an unrelated chunk before fmt
    put16(0);
    b.insert(b.end(), {'f', 'm', 't', ' '});
    put32(16);
    // Format 1 is uncompressed PCM; the 2 after it is the channel count.
    put16(1);
    put16(2);
    put32(static_cast<uint32_t>(rate));
    // Bytes per second: a frame is two samples of two bytes, hence the factor 4 and the block size
    // of 4 below.
    put32(static_cast<uint32_t>(rate * 4));
    put16(4);
    put16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (int16_t s : interleaved) put16(static_cast<uint16_t>(s));
    return b;
}

TEST_F(AudioTest, WavFilesDecodeAndBrokenOnesAreReported) {
    testing_support::TempDir dir;
    // Six interleaved values are three stereo frames. Samples are scaled by 1 / 32768: 16384
    // becomes 0.5, -32768 becomes -1, and -16384 at index 4 becomes -0.5.
    auto bytes = Wav16Stereo({16384, -32768, 0, 32767, -16384, 8192}, 22050);
    dir.Write("Sounds/beep.wav", std::string(bytes.begin(), bytes.end()));
    dir.Write("Sounds/bad.wav", "RIFF\x10\0\0\0WAVEjunk");
    world.runtime.GetResources().SetRoot(dir.Path());
    auto clip = Resources::Load<AudioClip>("Sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->Frames(), 3);
    EXPECT_FLOAT_EQ(clip->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[1], -1.0f);
    EXPECT_FLOAT_EQ(clip->samples[4], -0.5f);
    LogCapture log;
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/bad"));
    EXPECT_TRUE(log.Contains("Sounds/bad"));
}

// A clip whose samples are still being made (as a synthesized one is at first).
class PendingClip final : public AudioClip {
public:
    // Sets the inherited flag, so the test itself picks the moment at which the samples count as
    // ready.
    void SetReady(bool ready) { ready_ = ready; }
};

// A clip still being synthesized plays as silence but keeps time; once ready it is heard from
// where playback has got to. Headless, a recipe is never rendered at all.
TEST_F(AudioTest, AClipBeingSynthesizedIsSilentOnTimeAndHeadlessNeverRendered) {
    auto clip = std::make_shared<PendingClip>();
    clip->sampleRate = 48000;
    clip->samples.assign(48000, 0.5f);
    clip->SetReady(false);
    AudioSource* s = Source(clip);
    s->Play();
    // 4800 frames at 48 kHz are the 0.1 s that the source's clock must show although nothing was
    // heard.
    EXPECT_EQ(Peak(4800), 0.0f);
    EXPECT_NEAR(s->Time(), 0.1f, 1e-4f);
    EXPECT_TRUE(s->IsPlaying());
    clip->SetReady(true);
    EXPECT_FLOAT_EQ(Peak(), 0.5f);

    world.runtime.SetHeadless(true);
    // Cleared so that the load below takes place with the headless flag already set.
    world.runtime.GetResources().ClearCache();
    auto music = Resources::Load<SynthClip>("Audio/Music");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Ready());
    EXPECT_NEAR(music->Length(), music->length, 1e-3f);
    float peak = 0;
    for (float v : music->samples) peak = std::max(peak, std::abs(v));
    EXPECT_EQ(peak, 0.0f);
}

TEST_F(AudioTest, ShippedRecipesRenderAudibleClipsOfTheirLength) {
    const char* names[] = {"Jump",  "Land",   "HardLand", "Footstep", "Coin",
                           "Click", "Splash", "Hit",      "Death",    "Music"};
    LogCapture log;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<SynthClip>(std::string("Audio/") + name);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), clip->length, 1e-3f);  // known before it is rendered
        // The samples may still be in the making, so they must not be read before this wait
        // returns.
        clip->WaitUntilReady();
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_EQ(log.Problems(), 0);
    EXPECT_NEAR(SynthClip::NoteFrequency("A4"), 440, 1e-3f);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626. A flat and the sharp below it
    // are the same pitch, and a name with an unknown letter or no octave gives 0.
    EXPECT_NEAR(SynthClip::NoteFrequency("C4"), 261.626f, 1e-2f);
    EXPECT_NEAR(SynthClip::NoteFrequency("Bb4"), SynthClip::NoteFrequency("A#4"), 1e-3f);
    EXPECT_EQ(SynthClip::NoteFrequency("H2"), 0);
    EXPECT_EQ(SynthClip::NoteFrequency("C"), 0);
}

}  // namespace
