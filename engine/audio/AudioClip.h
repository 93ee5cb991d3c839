#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// Decoded sound: interleaved float samples in -1..1, one or two channels. Loaded from WAV files
// (8/16/24/32-bit PCM or 32-bit float) or synthesized (SynthClip).
class AudioClip : public Asset {
public:
    int sampleRate = 44100;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // frames × channels

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    // False while the samples are still being made off the main thread (a synthesized clip):
    // the clip's length is already right, and it plays as silence until then.
    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0;
    }

    // Decodes a WAV file in memory; null (and `error` set) when it is not a readable WAV.
    static std::shared_ptr<AudioClip> FromWav(const std::vector<unsigned char>& bytes, std::string& error);
    // Reads and decodes a WAV file; null with one log line naming the file on failure.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& file, const std::string& shownPath);

protected:
    std::atomic<bool> ready_{true};
};

}  // namespace engine
