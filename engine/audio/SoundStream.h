#pragma once
// An Ogg Vorbis sound decoded a piece at a time as it is played, into room made for all of it
// when it is opened. A music loop takes as long to decode as every effect together; decoded
// as it plays, it costs a start-up nothing but its first second. The samples are the ones a
// whole decode gives, in the same place; `ready` says how many frames are in so far (the
// mixer, on its own thread, reads only those).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct stb_vorbis;

namespace bh {

class SoundStream {
public:
    // An arena this size holds the decoder of every sound the game has (tests/audio checks).
    static constexpr size_t kArenaBytes = 512 * 1024;

    SoundStream() = default;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;
    ~SoundStream();

    // Reads the stream's shape and makes room for every sample; decodes nothing yet. False
    // with the reason when the bytes are not an Ogg Vorbis sound this game plays.
    bool Open(std::string bytes, std::string& why);
    // The same without starting the decoder (which takes as long as decoding a short sound):
    // the shape is read from the file's first and last pages, and the decoder starts with the
    // first DecodeTo. Should the decoder then find another shape, the room is made anew
    // (`samples()` moves) and a warning says so.
    bool OpenLater(std::string bytes, std::string& why);
    // Decodes until at least `frames` frames are in, or the stream is over. A stream opened
    // for later starts its decoder in `arena` when one is given (no heap in a frame; the arena
    // must stay untouched until the stream is finished), or on the heap when it is too small.
    void DecodeTo(std::int64_t frames, std::vector<char>* arena = nullptr);
    // Whether the decoder had to start on the heap although an arena was given.
    bool arenaTooSmall() const { return arenaTooSmall_; }
    bool finished() const { return vorbis_ == nullptr && !waiting_; }

    const std::int16_t* samples() const { return samples_.data(); }
    std::int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::atomic<std::int64_t>& ready() const { return ready_; }

private:
    std::string bytes_;  // stb_vorbis reads from them as it goes
    bool Start(std::string& why, std::vector<char>* arena);

    stb_vorbis* vorbis_ = nullptr;
    bool waiting_ = false;  // opened for later: the decoder has not started
    bool arenaTooSmall_ = false;
    std::vector<std::int16_t> samples_;
    std::int64_t frames_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::atomic<std::int64_t> ready_{0};
};

}  // namespace bh
