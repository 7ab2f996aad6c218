#pragma once
// The game's mixer: up to kMaxVoices sound effects and two music slots (the loop playing and
// the one fading out under it) summed into interleaved stereo float, then through a limiter
// so that many sounds at once never clip. Runs wherever it is called: on SDL's audio thread
// behind the speaker, inside the frame loop behind the null device. It never allocates and
// never locks; everything it needs is in the object.
//
// Voices: volume, pitch (a playback-rate factor, 2 is an octave up) and constant-power pan.
// When every voice is busy, the one started first gives its place to the new sound.
// Music: loops without a seam, cross-fades linearly over the seconds asked, and is ducked
// (lowered by kDuckGain) under the result screens. The player's switches fade a bus out
// or in over kBusFadeSeconds instead of cutting it, so a switch never clicks.
#include <cstdint>

#include "engine/audio/MixerCommand.h"

namespace bh {

class Mixer {
public:
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kMaxVoices = 32;
    // Rendered this many frames at a time; longer requests loop over chunks.
    static constexpr int kChunkFrames = 512;
    static constexpr float kDuckGain = 0.35f;  // about -9 dB
    static constexpr float kDuckSeconds = 0.25f;
    static constexpr float kBusFadeSeconds = 0.02f;
    // Output never goes above this (-1 dBFS): the limiter takes the gain down at once on a
    // peak over it and gives it back over kLimiterReleaseSeconds.
    static constexpr float kCeiling = 0.891f;
    static constexpr float kLimiterReleaseSeconds = 0.15f;

    explicit Mixer(int sampleRate = kDefaultSampleRate);

    void Apply(const MixerCommand& command);
    // Fills `frames` stereo frames (2 floats each).
    void Render(float* interleaved, int frames);

    int sampleRate() const { return sampleRate_; }
    int activeVoices() const;
    // Voices taken from a sound still playing because every voice was busy.
    std::int64_t stolenVoices() const { return stolen_; }
    const SoundData* music() const { return music_[0].sound; }
    float limiterGain() const { return limiter_; }

private:
    struct Voice {
        const SoundData* sound = nullptr;  // none: free
        std::uint64_t position = 0;        // frames, 32.32 fixed point
        std::uint64_t step = 0;
        float left = 0, right = 0;  // gains, with the 16-bit scale folded in
        std::uint64_t started = 0;  // serial, for oldest-first stealing
    };
    struct MusicSlot {
        const SoundData* sound = nullptr;
        std::uint64_t position = 0;
        std::uint64_t step = 0;
        float gain = 0, target = 0, delta = 0;  // delta: gain change per frame
    };
    struct Ramp {
        float value = 1, target = 1, delta = 0;
        void To(float t, float seconds, int rate);
        float Next();
    };

    void StartVoice(const MixerCommand& c);
    void StartMusic(const SoundData* sound, float seconds);
    void FadeSlot(MusicSlot& slot, float target, float seconds);
    std::uint64_t StepFor(const SoundData& s, float pitch) const;
    void MixVoice(Voice& v, float* out, int frames);
    void MixMusic(MusicSlot& m, float* out, int frames);
    void RenderChunk(float* out, int frames);

    int sampleRate_;
    Voice voices_[kMaxVoices];
    MusicSlot music_[2];  // [0] playing, [1] fading out
    Ramp effectsBus_, musicBus_, duck_;
    float limiter_ = 1.0f;
    float release_ = 0;  // share of the distance back to 1 per frame
    std::uint64_t serial_ = 0;
    std::int64_t stolen_ = 0;
    float effects_[kChunkFrames * 2];
    float musicMix_[kChunkFrames * 2];
};

}  // namespace bh
