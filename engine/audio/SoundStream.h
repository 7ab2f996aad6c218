#pragma once
// An Ogg Vorbis sound decoded a piece at a time as it is played, into room made for all of it
// when it is opened. A music loop takes as long to decode as every effect together; decoded
// as it plays, it costs a start-up nothing but its first second. The samples are the ones a
// whole decode gives, in the same place; `ready` says how many frames are in so far (the
// mixer, on its own thread, reads only those).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct stb_vorbis;

namespace bh {

class SoundStream {
public:
    SoundStream() = default;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;
    ~SoundStream();

    // Reads the stream's shape and makes room for every sample; decodes nothing yet. False
    // with the reason when the bytes are not an Ogg Vorbis sound this game plays.
    bool Open(std::string bytes, std::string& why);
    // Decodes until at least `frames` frames are in, or the stream is over.
    void DecodeTo(std::int64_t frames);
    bool finished() const { return vorbis_ == nullptr; }

    const std::int16_t* samples() const { return samples_.data(); }
    std::int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::atomic<std::int64_t>& ready() const { return ready_; }

private:
    std::string bytes_;  // stb_vorbis reads from them as it goes
    stb_vorbis* vorbis_ = nullptr;
    std::vector<std::int16_t> samples_;
    std::int64_t frames_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::atomic<std::int64_t> ready_{0};
};

}  // namespace bh
