#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace bh {
namespace {

constexpr double kFixedOne = 4294967296.0;  // 1 in 32.32
constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

void Mixer::Ramp::To(float t, float seconds, int rate) {
    target = t;
    const float frames = seconds * static_cast<float>(rate);
    if (frames < 1.0f) {
        value = t;
        delta = 0;
    } else {
        delta = (t - value) / frames;
    }
}

float Mixer::Ramp::Next() {
    if (delta != 0) {
        value += delta;
        if ((delta > 0 && value >= target) || (delta < 0 && value <= target)) {
            value = target;
            delta = 0;
        }
    }
    return value;
}

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {
    release_ = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(sampleRate_)));
}

int Mixer::activeVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.sound ? 1 : 0;
    return n;
}

std::uint64_t Mixer::StepFor(const SoundData& s, float pitch) const {
    const double rate = std::clamp(static_cast<double>(pitch), 0.05, 16.0) * s.sampleRate /
                        static_cast<double>(sampleRate_);
    return static_cast<std::uint64_t>(rate * kFixedOne + 0.5);
}

void Mixer::Apply(const MixerCommand& c) {
    switch (c.type) {
        case MixerCommand::Type::Play:
            StartVoice(c);
            break;
        case MixerCommand::Type::PlayMusic:
            StartMusic(c.sound, c.seconds);
            break;
        case MixerCommand::Type::StopMusic:
            FadeSlot(music_[0], 0.0f, c.seconds);
            break;
        case MixerCommand::Type::Duck:
            duck_.To(c.on ? kDuckGain : 1.0f, kDuckSeconds, sampleRate_);
            break;
        case MixerCommand::Type::Buses:
            effectsBus_.To(c.effects ? 1.0f : 0.0f, kBusFadeSeconds, sampleRate_);
            musicBus_.To(c.music ? 1.0f : 0.0f, kBusFadeSeconds, sampleRate_);
            break;
        case MixerCommand::Type::StopAll:
            for (Voice& v : voices_) v.sound = nullptr;
            for (MusicSlot& m : music_) m = MusicSlot{};
            break;
    }
}

void Mixer::StartVoice(const MixerCommand& c) {
    if (!c.sound || !c.sound->samples || c.sound->frames <= 0 || c.volume <= 0) return;
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (!v.sound) {
            slot = &v;
            break;
        }
    }
    if (!slot) {
        slot = &voices_[0];
        for (Voice& v : voices_)
            if (v.started < slot->started) slot = &v;
        ++stolen_;
    }
    // Constant power: the centre is 3 dB down on each side, a hard pan full on one.
    const float pan = std::clamp(c.pan, -1.0f, 1.0f);
    const float angle = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    const float volume = std::min(c.volume, 4.0f) * kSampleScale;
    // A mono sound is panned; a stereo one keeps its image and is balanced.
    const float centre = c.sound->channels == 2 ? std::numbers::sqrt2_v<float> : 1.0f;
    slot->sound = c.sound;
    slot->position = 0;
    slot->step = StepFor(*c.sound, c.pitch);
    // At a hard pan the far side is silent, not a rounding error below zero.
    slot->left = volume * centre * std::max(0.0f, std::cos(angle));
    slot->right = volume * centre * std::max(0.0f, std::sin(angle));
    slot->started = ++serial_;
}

void Mixer::FadeSlot(MusicSlot& slot, float target, float seconds) {
    slot.target = target;
    const float frames = std::max(seconds, 0.0f) * static_cast<float>(sampleRate_);
    if (frames < 1.0f) {
        slot.gain = target;
        slot.delta = 0;
    } else {
        slot.delta = (target - slot.gain) / frames;
    }
    if (target <= 0 && slot.gain <= 0) slot.sound = nullptr;
}

void Mixer::StartMusic(const SoundData* sound, float seconds) {
    MusicSlot& now = music_[0];
    if (sound && now.sound == sound && now.target > 0) return;  // already the loop playing
    // The loop that was fading out already is dropped; the one playing fades out under the
    // new one.
    music_[1] = now;
    FadeSlot(music_[1], 0.0f, seconds);
    now = MusicSlot{};
    if (!sound || !sound->samples || sound->frames <= 0) return;
    now.sound = sound;
    now.step = StepFor(*sound, 1.0f);
    FadeSlot(now, 1.0f, seconds);
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const SoundData& s = *v.sound;
    const std::int16_t* data = s.samples;
    const std::int64_t last = s.frames - 1;
    std::uint64_t pos = v.position;
    const std::uint64_t step = v.step;
    const float gl = v.left, gr = v.right;
    int i = 0;
    if (s.channels == 1) {
        for (; i < frames; ++i) {
            const std::int64_t idx = static_cast<std::int64_t>(pos >> 32);
            if (idx > last) break;
            const float frac = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
            const float a = data[idx];
            const float b = idx < last ? data[idx + 1] : 0.0f;
            const float x = a + (b - a) * frac;
            out[2 * i] += x * gl;
            out[2 * i + 1] += x * gr;
            pos += step;
        }
    } else {
        for (; i < frames; ++i) {
            const std::int64_t idx = static_cast<std::int64_t>(pos >> 32);
            if (idx > last) break;
            const float frac = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
            const std::int16_t* p = data + 2 * idx;
            const float la = p[0], ra = p[1];
            const float lb = idx < last ? p[2] : 0.0f, rb = idx < last ? p[3] : 0.0f;
            out[2 * i] += (la + (lb - la) * frac) * gl;
            out[2 * i + 1] += (ra + (rb - ra) * frac) * gr;
            pos += step;
        }
    }
    v.position = pos;
    if (i < frames) v.sound = nullptr;  // played out
}

void Mixer::MixMusic(MusicSlot& m, float* out, int frames) {
    const SoundData& s = *m.sound;
    const std::int16_t* data = s.samples;
    const std::uint64_t length = static_cast<std::uint64_t>(s.frames) << 32;
    const std::int64_t n = s.frames;
    const int ch = s.channels;
    // A loop still being decoded plays what is in; the main thread keeps ahead of it.
    const std::int64_t in = s.ready ? s.ready->load(std::memory_order_acquire) : n;
    std::uint64_t pos = m.position;
    float gain = m.gain;
    for (int i = 0; i < frames; ++i) {
        if (m.delta != 0) {
            gain += m.delta;
            if ((m.delta > 0 && gain >= m.target) || (m.delta < 0 && gain <= m.target)) {
                gain = m.target;
                m.delta = 0;
            }
        }
        const std::int64_t idx = static_cast<std::int64_t>(pos >> 32);
        const std::int64_t next = idx + 1 < n ? idx + 1 : 0;  // the loop wraps to its start
        const float frac = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
        const float g = idx < in && next < in ? gain * kSampleScale : 0.0f;
        if (g == 0.0f) {
            // Not decoded yet (or silent): nothing to add.
        } else if (ch == 1) {
            const float a = data[idx], b = data[next];
            const float x = (a + (b - a) * frac) * g;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        } else {
            const float la = data[2 * idx], lb = data[2 * next];
            const float ra = data[2 * idx + 1], rb = data[2 * next + 1];
            out[2 * i] += (la + (lb - la) * frac) * g;
            out[2 * i + 1] += (ra + (rb - ra) * frac) * g;
        }
        pos += m.step;
        if (pos >= length) pos -= length;
    }
    m.position = pos;
    m.gain = gain;
    if (m.target <= 0 && gain <= 0) m.sound = nullptr;  // faded out
}

void Mixer::RenderChunk(float* out, int frames) {
    const size_t floats = static_cast<size_t>(frames) * 2;
    std::memset(effects_, 0, floats * sizeof(float));
    std::memset(musicMix_, 0, floats * sizeof(float));
    // Effects switched off and faded out are over: switching back does not bring back the
    // tail of a fanfare.
    if (effectsBus_.target == 0 && effectsBus_.value == 0)
        for (Voice& v : voices_) v.sound = nullptr;
    for (Voice& v : voices_)
        if (v.sound) MixVoice(v, effects_, frames);
    for (MusicSlot& m : music_)
        if (m.sound) MixMusic(m, musicMix_, frames);
    float limiter = limiter_;
    for (int i = 0; i < frames; ++i) {
        const float fx = effectsBus_.Next();
        const float mu = musicBus_.Next() * duck_.Next();
        float l = effects_[2 * i] * fx + musicMix_[2 * i] * mu;
        float r = effects_[2 * i + 1] * fx + musicMix_[2 * i + 1] * mu;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * limiter > kCeiling) {
            limiter = kCeiling / peak;
        } else {
            limiter += (1.0f - limiter) * release_;
        }
        l *= limiter;
        r *= limiter;
        // A NaN can only come from a broken sound; it must not reach the speaker.
        out[2 * i] = std::isfinite(l) ? std::clamp(l, -kCeiling, kCeiling) : 0.0f;
        out[2 * i + 1] = std::isfinite(r) ? std::clamp(r, -kCeiling, kCeiling) : 0.0f;
    }
    limiter_ = limiter;
}

void Mixer::Render(float* interleaved, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        RenderChunk(interleaved, n);
        interleaved += 2 * n;
        frames -= n;
    }
}

}  // namespace bh
