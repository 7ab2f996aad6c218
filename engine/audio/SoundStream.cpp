#include "engine/audio/SoundStream.h"

#include <cstdint>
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

namespace {

constexpr std::int64_t kMaxFrames = std::int64_t{48000} * 600;  // ten minutes

std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

bool Playable(int channels, int rate, std::int64_t frames) {
    return (channels == 1 || channels == 2) && rate >= 8000 && rate <= 192000 && frames > 0 &&
           frames <= kMaxFrames;
}

// The channels and rate of an Ogg Vorbis file's identification header (its first page) and
// its length, the granule position of its last page, which must end the file exactly.
bool ReadShape(const std::string& bytes, int& channels, int& rate, std::int64_t& frames) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 27 || std::memcmp(b, "OggS", 4) != 0) return false;
    const size_t header = 27 + size_t{b[26]};
    if (size < header + 16 || b[header] != 1 || std::memcmp(b + header + 1, "vorbis", 6) != 0)
        return false;
    channels = b[header + 11];
    rate = static_cast<int>(U32(b + header + 12));
    const size_t last = bytes.rfind("OggS");
    if (last == std::string::npos || last + 27 > size || b[last + 4] != 0 || !(b[last + 5] & 4))
        return false;
    const size_t segments = b[last + 26];
    size_t end = last + 27 + segments;
    if (end > size) return false;
    for (size_t i = 0; i < segments; ++i) end += b[last + 27 + i];
    if (end != size) return false;
    const std::uint64_t granule = U32(b + last + 6) | (std::uint64_t{U32(b + last + 10)} << 32);
    if (granule > static_cast<std::uint64_t>(kMaxFrames)) return false;
    frames = static_cast<std::int64_t>(granule);
    return Playable(channels, rate, frames);
}

}  // namespace

bool SoundStream::Open(std::string bytes, std::string& why) {
    if (vorbis_) stb_vorbis_close(vorbis_);
    vorbis_ = nullptr;
    waiting_ = false;
    bytes_ = std::move(bytes);
    if (bytes_.size() < 4 || std::memcmp(bytes_.data(), "OggS", 4) != 0) {
        why = "not Ogg Vorbis";
        return false;
    }
    frames_ = 0;
    if (!Start(why, nullptr)) return false;
    ready_.store(0, std::memory_order_relaxed);
    return true;
}

bool SoundStream::OpenLater(std::string bytes, std::string& why) {
    if (vorbis_) stb_vorbis_close(vorbis_);
    vorbis_ = nullptr;
    waiting_ = false;
    bytes_ = std::move(bytes);
    if (!ReadShape(bytes_, channels_, sampleRate_, frames_)) {
        why = "not a stream this game plays as it decodes";
        return false;
    }
    samples_.assign(static_cast<size_t>(frames_) * channels_, 0);
    ready_.store(0, std::memory_order_relaxed);
    waiting_ = true;
    return true;
}

bool SoundStream::Start(std::string& why, std::vector<char>* arena) {
    int error = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    const int size = static_cast<int>(bytes_.size());
    stb_vorbis* v = nullptr;
    if (arena && !arena->empty()) {
        const stb_vorbis_alloc room{arena->data(), static_cast<int>(arena->size())};
        v = stb_vorbis_open_memory(data, size, &error, &room);
        arenaTooSmall_ = !v && error == VORBIS_outofmem;
    }
    if (!v && (!arena || arena->empty() || arenaTooSmall_))
        v = stb_vorbis_open_memory(data, size, &error, nullptr);
    if (!v) {
        why = "not a readable Ogg Vorbis stream";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const std::int64_t frames = stb_vorbis_stream_length_in_samples(v);
    if (!Playable(info.channels, static_cast<int>(info.sample_rate), frames)) {
        // Left to the whole decode, which says what is wrong with it.
        stb_vorbis_close(v);
        why = "not a stream this game plays as it decodes";
        return false;
    }
    vorbis_ = v;
    if (frames_ != frames || channels_ != info.channels ||
        sampleRate_ != static_cast<int>(info.sample_rate)) {
        if (frames_ > 0) Log::Warning("a sound's stated shape differs from its decoder's");
        channels_ = info.channels;
        sampleRate_ = static_cast<int>(info.sample_rate);
        frames_ = frames;
        samples_.assign(static_cast<size_t>(frames) * channels_, 0);
    }
    return true;
}

void SoundStream::DecodeTo(std::int64_t frames, std::vector<char>* arena) {
    if (waiting_) {
        waiting_ = false;
        std::string why;
        if (!Start(why, arena)) {
            // Refused now though its pages read well: it stays silent.
            Log::Warning("a sound could not be decoded: ", why);
            return;
        }
    }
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
