#include "engine/audio/WavFile.h"

namespace bh {
namespace {

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string EncodeWav16(const std::int16_t* interleaved, std::int64_t frames, int channels,
                        int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, static_cast<std::uint16_t>(channels));
    Put32(s, static_cast<std::uint32_t>(sampleRate));
    Put32(s, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(s, static_cast<std::uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    for (std::int64_t i = 0; i < frames * channels; ++i)
        Put16(s, static_cast<std::uint16_t>(interleaved[i]));
    return s;
}

}  // namespace bh
