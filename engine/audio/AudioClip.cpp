/*
 * Decodes WAV bytes into interleaved float samples. A loader reads the whole file into memory and
 * hands it to the decoder, which walks the RIFF chunks, remembers the format fields and where the
 * sample data lies, and validates them only after the walk. Each sample is then converted to float
 * on its own, so mixing code never sees the file's bit depth. Failures come back as a null clip
 * plus an error text, which the file loader turns into a log line.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Assembles little-endian bytes by hand, so neither alignment nor host byte order matters. The top
// byte is widened to unsigned first because shifting it by 24 as an int could reach the sign bit.
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The caller must have limited `bits` to 8, 16, 24 or 32 and made sure bits / 8 bytes are readable
// at `p`. Integer depths are divided by half their range, so 16-bit -32768 gives -1 and 32767
// gives just under 1.
float Sample(const unsigned char* p, int bits, bool isFloat) {
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the int so that the shift back by 8 extends the
            // sign: 00 00 80 becomes 0x80000000, then -8388608, then -1.
            int32_t v = (p[0] << 8) | (p[1] << 16) | (static_cast<int32_t>(p[2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        case 32:
            if (isFloat) {
                float f;
                uint32_t u = U32(p);
                std::memcpy(&f, &u, 4);
                return f;
            }
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
    return 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<unsigned char>& b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Needs a full 8-byte chunk header to go on. Unknown chunks are skipped, and fmt and data may
    // come in either order because nothing is decoded until the walk ends.
    while (pos + 8 <= b.size()) {
        uint32_t size = U32(&b[pos + 4]);
        const unsigned char* body = &b[pos + 8];
        size_t avail = b.size() - (pos + 8);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) {
                error = "short fmt chunk";
                return nullptr;
            }
            format = U16(body);
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = U16(body + 24);  // extensible
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = body;
            // A declared size larger than the bytes left is cut down, so a truncated file still
            // yields the frames it has.
            dataSize = std::min<size_t>(size, avail);
        }
        // RIFF chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + static_cast<size_t>(size) + (size & 1);
    }
    bool isFloat = format == 3;
    if (format != 1 && !isFloat) {
        error = "unsupported encoding (only PCM and 32-bit float)";
        return nullptr;
    }
    // These checks also protect the arithmetic below: at least one channel and a known depth keep
    // bytesPerFrame above zero.
    if (!data || channels < 1 || rate <= 0 || rate > 384000 ||
        !(bits == 8 || bits == 16 || bits == 24 || bits == 32) || (isFloat && bits != 32)) {
        error = "missing data or unsupported format";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    // Channels past the second are dropped, but the stride still counts them: a 6-channel 16-bit
    // file steps 12 bytes per frame and reads the first 4.
    clip->channels = channels >= 2 ? 2 : 1;
    const size_t bytesPerFrame = static_cast<size_t>(bits / 8) * channels;
    // Integer division drops a partial last frame: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frames = dataSize / bytesPerFrame;
    clip->samples.resize(frames * clip->channels);
    for (size_t f = 0; f < frames; ++f) {
        const unsigned char* frame = data + f * bytesPerFrame;
        for (int c = 0; c < clip->channels; ++c) {
            clip->samples[f * clip->channels + c] = Sample(frame + c * (bits / 8), bits, isFloat);
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, const std::string& shownPath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning(Str(shownPath, ": cannot be read"));
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = FromWav(bytes, error);
    if (!clip) Log::Warning(Str(shownPath, ": ", error));
    return clip;
}

}  // namespace engine
