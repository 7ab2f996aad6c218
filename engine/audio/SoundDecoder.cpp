#include "engine/audio/SoundDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The one place stb_vorbis's implementation is compiled; the game reads whole files from
// memory, never through stdio.
#define STB_VORBIS_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#endif
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace bh {
namespace {

constexpr std::int64_t kMaxFrames = std::int64_t{48000} * 60 * 10;  // ten minutes

std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool CheckShape(int channels, int rate, std::int64_t frames, std::string& why) {
    if (channels != 1 && channels != 2) {
        why = std::to_string(channels) + " channels (only mono and stereo are played)";
        return false;
    }
    if (rate < 8000 || rate > 192000) {
        why = "a sample rate of " + std::to_string(rate) + " Hz";
        return false;
    }
    if (frames <= 0 || frames > kMaxFrames) {
        why = frames <= 0 ? "no samples" : "longer than ten minutes";
        return false;
    }
    return true;
}

bool DecodeVorbis(const std::string& bytes, DecodedSound& out, std::string& why) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &rate, &data);
    if (frames < 0 || !data) {
        std::free(data);
        why = "not a readable Ogg Vorbis stream";
        return false;
    }
    if (!CheckShape(channels, rate, frames, why)) {
        std::free(data);
        return false;
    }
    out.channels = channels;
    out.sampleRate = rate;
    out.frames = frames;
    out.samples.assign(data, data + static_cast<size_t>(frames) * channels);
    std::free(data);
    return true;
}

bool DecodeWav(const std::string& bytes, DecodedSound& out, std::string& why) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* pcm = nullptr;
    size_t pcmBytes = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const std::uint32_t length = U32(b + at + 4);
        const size_t body = at + 8;
        if (length > size - body) break;
        if (std::memcmp(b + at, "fmt ", 4) == 0 && length >= 16) {
            format = U16(b + body);
            channels = U16(b + body + 2);
            rate = static_cast<int>(U32(b + body + 4));
            bits = U16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format.
            if (format == 0xFFFE && length >= 26) format = U16(b + body + 24);
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            pcm = b + body;
            pcmBytes = length;
        }
        at = body + length + (length & 1);
    }
    const bool int16 = format == 1 && bits == 16;
    const bool float32 = format == 3 && bits == 32;
    if (!pcm || !(int16 || float32)) {
        why = "a WAV file that is not 16-bit PCM or 32-bit float";
        return false;
    }
    const size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
    const std::int64_t frames =
        bytesPerFrame ? static_cast<std::int64_t>(pcmBytes / bytesPerFrame) : 0;
    if (!CheckShape(channels, rate, frames, why)) return false;
    out.channels = channels;
    out.sampleRate = rate;
    out.frames = frames;
    const size_t n = static_cast<size_t>(frames) * channels;
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (int16) {
            out.samples[i] = static_cast<std::int16_t>(U16(pcm + 2 * i));
        } else {
            float x;
            std::memcpy(&x, pcm + 4 * i, 4);
            x = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
            out.samples[i] = static_cast<std::int16_t>(std::lrint(x * 32767.0f));
        }
    }
    return true;
}

}  // namespace

bool DecodeSound(const std::string& bytes, DecodedSound& out, std::string& why) {
    out = DecodedSound{};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeVorbis(bytes, out, why);
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes, out, why);
    why = "neither Ogg Vorbis nor WAV";
    return false;
}

}  // namespace bh
