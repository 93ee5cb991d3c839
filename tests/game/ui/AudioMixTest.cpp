// A minute of play through the shipped mixer, rendered to a buffer: the sounds of a run over the
// music, at the levels the boot scene and the recipes ship with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/app/AppTestSupport.h"
#include "game/ui/audio/AudioManager.h"

namespace {

using KeloExtension::Audio::AudioManager;

float Db(double rms) {
    return static_cast<float>(20 * std::log10(std::max(rms, 1e-9)));
}

class AudioMixTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::SceneManager::LoadSceneAsync("Boot");  // the audio manager as shipped
        Frames(3);
        audio = AudioManager::Ins();
        system = engine::AudioSystem::Current();
    }
    std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        auto clip = engine::Resources::Load<engine::AudioClip>("Audio/" + name);
        EXPECT_TRUE(clip) << name;
        // A headless load leaves a recipe silent (nothing hears it); this test listens.
        if (auto* synth = dynamic_cast<engine::SynthClip*>(clip.get())) synth->Render();
        return clip;
    }
    // Renders `seconds` more of the mix into `out`, starting the sounds scheduled meanwhile.
    void Render(double seconds) {
        const int block = engine::AudioSystem::kSampleRate / 60;
        const int blocks = static_cast<int>(std::lround(seconds * 60));
        std::vector<float> buffer(2 * static_cast<size_t>(block));
        for (int b = 0; b < blocks; ++b) {
            const double now = static_cast<double>(out.size()) / 2 / engine::AudioSystem::kSampleRate;
            while (!schedule.empty() && schedule.begin()->first <= now + 1e-9) {
                schedule.begin()->second();
                schedule.erase(schedule.begin());
            }
            system->UpdateSources();  // the frame's source gains, as stage 8 sets them
            system->Render(buffer.data(), block);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
    }
    void At(double t, std::function<void()> fn) { schedule.emplace(t, std::move(fn)); }
    // RMS of both channels over [from, to) seconds.
    double Rms(double from, double to) const {
        const size_t a = 2 * static_cast<size_t>(from * engine::AudioSystem::kSampleRate);
        const size_t b = std::min(out.size(), 2 * static_cast<size_t>(to * engine::AudioSystem::kSampleRate));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += static_cast<double>(out[i]) * out[i];
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
    }

    AudioManager* audio = nullptr;
    engine::AudioSystem* system = nullptr;
    std::multimap<double, std::function<void()>> schedule;
    std::vector<float> out;
};

TEST_F(AudioMixTest, AMinuteOfPlayNeverClipsAndAJumpStandsAboveTheMusic) {
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(system, nullptr);
    auto steps = std::vector{Clip("Footstep"), Clip("Player/Footstep2")};
    auto jump = Clip("Jump"), land = Clip("Land"), hard = Clip("HardLand"), coin = Clip("Coin"),
         checkpoint = Clip("Checkpoint"), hit = Clip("Hit"), death = Clip("Death"), click = Clip("Click"),
         warn = Clip("Traps/SpikeWarn"), spikes = Clip("Traps/SpikeUp"), snap = Clip("Traps/BearSnap");
    audio->ChangeBGMusic(Clip("Music"));
    // A run: running footsteps, a jump every 2.5 s with its landing, the rest now and then;
    // the seconds 10 to 12 are music alone.
    for (double t = 0.2; t < 60; t += 0.3)
        if (t < 10 || t >= 12) At(t, [this, steps, t] { audio->PlaySFX(steps[static_cast<int>(t * 10) % 2]); });
    for (double t = 1; t < 60; t += 2.5) {
        if (t >= 9.5 && t < 12.5) continue;
        At(t, [this, jump] { audio->PlaySFX(jump); });
        At(t + 0.75, [this, land] { audio->PlaySFX(land); });
    }
    At(13, [this, jump] { audio->PlaySFX(jump); });  // the one measured against the music
    At(20, [this, hard] { audio->PlaySFX(hard); });
    for (double t = 25; t < 26.5; t += 0.15) At(t, [this, coin] { audio->PlaySFX(coin); });  // a row of coins
    At(30, [this, checkpoint] { audio->PlaySFX(checkpoint); });
    At(31, [this, click] { audio->PlaySFX(click); });
    At(40, [this, warn] { audio->PlaySFX(warn); });
    At(40.8, [this, spikes] { audio->PlaySFX(spikes); });
    At(45, [this, snap, hit] {
        audio->PlaySFX(snap);
        audio->PlaySFX(hit);
    });
    At(45.1, [this, death] { audio->PlaySFX(death); });
    Render(60);

    float peak = 0;
    size_t loud = 0;
    for (float v : out) {
        peak = std::max(peak, std::abs(v));
        loud += std::abs(v) > 0.85f;
    }
    const float overall = Db(Rms(0, 60)), music = Db(Rms(10.2, 12)), jumped = Db(Rms(13.0, 13.2));
    RecordProperty("peak", std::to_string(peak));
    RecordProperty("rms_dbfs", std::to_string(overall));
    std::printf("mix: peak %.3f, rms %.1f dBFS, music alone %.1f dBFS, a jump over it %.1f dBFS, %.3f%% above 0.85\n",
                peak, overall, music, jumped, 100.0 * static_cast<double>(loud) / static_cast<double>(out.size()));
    EXPECT_LE(peak, engine::AudioSystem::kLimiterCeiling);  // never past it: the limiter holds
    EXPECT_LT(static_cast<double>(loud) / static_cast<double>(out.size()), 0.001);  // headroom: rarely near it
    EXPECT_GT(overall, -30.0f);  // heard at all
    EXPECT_LT(overall, -12.0f);  // and not a wall of sound
    EXPECT_LT(music, -20.0f);    // the music sits well under the effects
    EXPECT_GT(jumped, music + 6.0f);
}

// Each shipped recipe at its own level: peaks with room below full scale, no flat tops from
// layers summed past full scale, and loud enough to be heard.
TEST_F(AudioMixTest, EveryRecipeHasItsLevel) {
    std::vector<std::string> names;
    const std::filesystem::path root = std::filesystem::path(PARKOUR_SOURCE_DIR) / "assets/Audio";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json" || e.path().stem() == "MainMixer" || e.path().stem() == "README") continue;
        names.push_back(std::filesystem::relative(e.path(), root).replace_extension().string());
    }
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto clip = engine::Resources::Load<engine::SynthClip>("Audio/" + name);
        ASSERT_TRUE(clip);
        clip->Render();
        float peak = 0;
        double sum = 0;
        for (float s : clip->samples) {
            peak = std::max(peak, std::abs(s));
            sum += static_cast<double>(s) * s;
        }
        size_t flat = 0;  // samples sitting at the clip's own peak: a recipe that clipped
        for (float s : clip->samples) flat += std::abs(s) >= peak - 1e-6f;
        const float rms = Db(std::sqrt(sum / static_cast<double>(clip->samples.size())));
        std::printf("recipe %-20s peak %.2f rms %.1f dBFS flat %zu\n", name.c_str(), peak, rms, flat);
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(static_cast<double>(flat) / static_cast<double>(clip->samples.size()), 0.005);
        EXPECT_GT(rms, -36.0f);
    }
}

}  // namespace
