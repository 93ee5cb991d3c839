// The mixer's cost per playing voice: one 512-frame stereo block with N looping voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/EngineModules.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"

namespace {

// Each run builds its own runtime, starts the requested number of looping sources on one shared
// clip and mixer group, and then times Render into a buffer that is reused. The device setting and
// asset root are set before the runtime is created and the assets are loaded. Setup is outside the
// measuring loop.
void BM_MixVoices(benchmark::State& state) {
    engine::Settings::Set("audio.device", "null");
    engine::Resources::SetDefaultRoot(PARKOUR_SOURCE_DIR "/assets");
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    auto clip = engine::Resources::Load<engine::AudioClip>("Audio/Music");
    auto mixer = engine::Resources::Load<engine::AudioMixer>("Audio/MainMixer");
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto* s = engine::GameObject::Create("voice").AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        s->SetOutputGroup(mixer->FindMatchingGroups("Sfx").at(0));
        s->loop = true;
        // The remainder gives pitches from 1.00 to 1.06, so voice 7 is back at 1.00 like voice 0.
        s->pitch = 1.0f + 0.01f * static_cast<float>(i % 7);  // resampled, as most voices are
        s->volume = 0.05f;
        s->Play();
    }
    constexpr int kFrames = 512;
    // Two floats per frame, one for each stereo channel, make 1024 floats here.
    std::vector<float> out(2 * kFrames);
    engine::AudioSystem& audio = *engine::AudioSystem::Current();
    for (auto _ : state) {
        audio.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // With 8 voices an iteration counts 8 * 512 = 4096 items.
    state.SetItemsProcessed(state.iterations() * voices * kFrames);  // voice-frames
    state.counters["voices"] = voices;
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
