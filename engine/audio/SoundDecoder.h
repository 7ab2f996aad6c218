#pragma once
// Turns a sound file's bytes into samples, once, when the sound is loaded: Ogg Vorbis
// (stb_vorbis) or WAV (16-bit PCM or 32-bit float), mono or stereo.
#include <cstdint>
#include <string>
#include <vector>

namespace bh {

struct DecodedSound {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

// False with the reason when the bytes are not a sound this game reads.
bool DecodeSound(const std::string& bytes, DecodedSound& out, std::string& why);

}  // namespace bh
