#pragma once
// A decoded sound as the mixer reads it: 16-bit samples, interleaved when stereo, at the rate
// they were made at. The sound bank owns them for as long as the service lives, so a voice
// never outlives what it reads.
#include <atomic>
#include <cstdint>

namespace bh {

struct SoundData {
    const std::int16_t* samples = nullptr;
    std::int64_t frames = 0;
    int channels = 1;  // 1 or 2
    int sampleRate = 48000;
    // A sound decoded as it plays (music): the frames decoded so far; the rest reads as
    // silence. Null when every frame is in.
    const std::atomic<std::int64_t>* ready = nullptr;

    double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
};

}  // namespace bh
