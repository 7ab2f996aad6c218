#pragma once
// A 16-bit PCM WAV file's bytes: what --record-audio writes.
#include <cstdint>
#include <string>

namespace bh {

std::string EncodeWav16(const std::int16_t* interleaved, std::int64_t frames, int channels,
                        int sampleRate);

}  // namespace bh
