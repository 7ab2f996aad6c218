#include "engine/audio/SoundStream.h"

#include <cstring>

#include "engine/platform/Log.h"

// Declarations only: the implementation is compiled once, in SoundDecoder.cpp.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace bh {

SoundStream::~SoundStream() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

bool SoundStream::Open(std::string bytes, std::string& why) {
    if (vorbis_) stb_vorbis_close(vorbis_);
    vorbis_ = nullptr;
    bytes_ = std::move(bytes);
    if (bytes_.size() < 4 || std::memcmp(bytes_.data(), "OggS", 4) != 0) {
        why = "not Ogg Vorbis";
        return false;
    }
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes_.data()),
                                           static_cast<int>(bytes_.size()), &error, nullptr);
    if (!v) {
        why = "not a readable Ogg Vorbis stream";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const std::int64_t frames = stb_vorbis_stream_length_in_samples(v);
    if ((info.channels != 1 && info.channels != 2) || info.sample_rate < 8000 ||
        info.sample_rate > 192000 || frames <= 0 || frames > std::int64_t{48000} * 600) {
        // Left to the whole decode, which says what is wrong with it.
        stb_vorbis_close(v);
        why = "not a stream this game plays as it decodes";
        return false;
    }
    vorbis_ = v;
    channels_ = info.channels;
    sampleRate_ = static_cast<int>(info.sample_rate);
    frames_ = frames;
    samples_.assign(static_cast<size_t>(frames) * channels_, 0);
    ready_.store(0, std::memory_order_relaxed);
    return true;
}

void SoundStream::DecodeTo(std::int64_t frames) {
    std::int64_t done = ready_.load(std::memory_order_relaxed);
    while (vorbis_ && done < frames && done < frames_) {
        const int room = static_cast<int>((frames_ - done) * channels_);
        const int n = stb_vorbis_get_frame_short_interleaved(
            vorbis_, channels_, samples_.data() + done * channels_, room);
        if (n == 0) break;
        done += n;
        // Published after the samples are written: the mixer reads up to here.
        ready_.store(done, std::memory_order_release);
    }
    if (vorbis_ && (done >= frames_ || done < frames)) {
        // Over: every frame is in, or the stream ended before its stated length (the rest
        // stays silent).
        if (done < frames_) {
            Log::Warning("a music stream ended ", frames_ - done, " frames before its length");
        }
        stb_vorbis_close(vorbis_);
        vorbis_ = nullptr;
    }
}

}  // namespace bh
