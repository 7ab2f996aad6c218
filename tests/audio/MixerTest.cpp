#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace bh {
namespace {

constexpr int kRate = Mixer::kDefaultSampleRate;

// A sound the test makes: `frames` frames of one value per channel, or a sine.
struct TestSound {
    std::vector<std::int16_t> samples;
    SoundData data;

    static TestSound Constant(std::int64_t frames, std::int16_t value, int channels = 1) {
        TestSound s;
        s.samples.assign(static_cast<size_t>(frames * channels), value);
        s.Bind(frames, channels);
        return s;
    }
    static TestSound Sine(std::int64_t frames, double hz, double amplitude) {
        TestSound s;
        for (std::int64_t i = 0; i < frames; ++i)
            s.samples.push_back(static_cast<std::int16_t>(
                std::lrint(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate))));
        s.Bind(frames, 1);
        return s;
    }
    // A stereo ramp 0, 50, 100, ... on the left and its negative on the right.
    static TestSound Ramp(std::int64_t frames) {
        TestSound s;
        for (std::int64_t i = 0; i < frames; ++i) {
            s.samples.push_back(static_cast<std::int16_t>(i * 50));
            s.samples.push_back(static_cast<std::int16_t>(-i * 50));
        }
        s.Bind(frames, 2);
        return s;
    }
    void Bind(std::int64_t frames, int channels) {
        data.samples = samples.data();
        data.frames = frames;
        data.channels = channels;
        data.sampleRate = kRate;
    }
};

MixerCommand Play(const SoundData& s, float volume = 1, float pitch = 1, float pan = 0) {
    MixerCommand c{MixerCommand::Type::Play};
    c.sound = &s;
    c.volume = volume;
    c.pitch = pitch;
    c.pan = pan;
    return c;
}

MixerCommand Music(const SoundData* s, float seconds) {
    MixerCommand c{MixerCommand::Type::PlayMusic};
    c.sound = s;
    c.seconds = seconds;
    return c;
}

std::vector<float> Render(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    m.Render(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& v, int channel, size_t from = 0) {
    float p = 0;
    for (size_t i = 2 * from + channel; i < v.size(); i += 2) p = std::max(p, std::fabs(v[i]));
    return p;
}

// A sine of known level comes out at the level the pan law gives each side.
struct PanCase {
    const char* name;
    float pan;
    float left, right;  // expected peak of each side for a 0.5 sine
};

class MixerPanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(MixerPanTest, SineComesOutAtThePanLawsLevel) {
    const PanCase& c = GetParam();
    const TestSound sine = TestSound::Sine(kRate / 10, 1000, 0.5);
    Mixer mixer;
    mixer.Apply(Play(sine.data, 1, 1, c.pan));
    const std::vector<float> out = Render(mixer, kRate / 20);
    EXPECT_NEAR(Peak(out, 0), c.left, 0.003);
    EXPECT_NEAR(Peak(out, 1), c.right, 0.003);
    EXPECT_FLOAT_EQ(mixer.limiterGain(), 1.0f);  // well under the ceiling: untouched
}

INSTANTIATE_TEST_SUITE_P(Table, MixerPanTest,
                         ::testing::Values(PanCase{"Centre", 0, 0.3536f, 0.3536f},
                                           PanCase{"HardLeft", -1, 0.5f, 0},
                                           PanCase{"HardRight", 1, 0, 0.5f},
                                           PanCase{"PastTheEndIsHard", 3, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixerTest, VolumeScalesAndPitchChangesLength) {
    const TestSound dc = TestSound::Constant(1000, 16384);  // 0.5
    Mixer mixer;
    mixer.Apply(Play(dc.data, 0.5f, 2.0f, -1));
    const std::vector<float> out = Render(mixer, 1000);
    EXPECT_NEAR(out[2 * 10], 0.25f, 1e-4);
    // An octave up plays the thousand frames in five hundred; then the voice is free.
    EXPECT_NEAR(out[2 * 498], 0.25f, 1e-4);
    EXPECT_EQ(out[2 * 510], 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(MixerTest, ManyLoudVoicesNeverClip) {
    const TestSound loud = TestSound::Sine(kRate / 2, 220, 1.0);
    Mixer mixer;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) mixer.Apply(Play(loud.data, 2.0f, 1.0f, 0));
    const std::vector<float> out = Render(mixer, kRate / 4);
    float peak = 0;
    for (float x : out) {
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, Mixer::kCeiling);
    EXPECT_GT(peak, 0.8f * Mixer::kCeiling);  // limited, not muted
    EXPECT_LT(mixer.limiterGain(), 0.1f);
}

TEST(MixerTest, FullMixerGivesTheOldestVoiceToTheNewSound) {
    const TestSound first = TestSound::Constant(kRate, 8192);  // 0.25, long
    const TestSound quiet = TestSound::Constant(kRate, 1);
    Mixer mixer;
    mixer.Apply(Play(first.data, 1, 1, -1));
    for (int i = 1; i < Mixer::kMaxVoices; ++i) mixer.Apply(Play(quiet.data, 1, 1, 1));
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    EXPECT_NEAR(Render(mixer, 16)[0], 0.25f, 1e-4);
    mixer.Apply(Play(quiet.data, 1, 1, 1));  // one too many: the first sound gives way
    EXPECT_EQ(mixer.stolenVoices(), 1);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    EXPECT_EQ(Render(mixer, 16)[0], 0.0f);
}

TEST(MixerTest, MusicLoopsWithoutASeam) {
    const TestSound loop = TestSound::Ramp(300);
    Mixer mixer;
    mixer.Apply(Music(&loop.data, 0));
    const std::vector<float> out = Render(mixer, 1000);
    for (int i = 0; i < 700; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], out[2 * (i + 300)]) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], -out[2 * i]) << i;
    }
    EXPECT_NEAR(out[2 * 299], 299 * 50 / 32768.0f, 1e-5);
    EXPECT_EQ(out[2 * 300], 0.0f);
}

TEST(MixerTest, MusicCrossFadesAndTheSameLoopGoesOn) {
    const TestSound a = TestSound::Constant(kRate, 8192);   // 0.25
    const TestSound b = TestSound::Constant(kRate, 16384);  // 0.5
    Mixer mixer;
    mixer.Apply(Music(&a.data, 0));
    Render(mixer, 100);
    mixer.Apply(Music(&a.data, 0.1f));  // already playing: nothing changes
    EXPECT_NEAR(Render(mixer, 10)[0], 0.25f, 1e-4);
    mixer.Apply(Music(&b.data, 0.1f));
    const std::vector<float> out = Render(mixer, kRate / 5);
    // Half way through the fade: half of each.
    EXPECT_NEAR(out[2 * (kRate / 20)], 0.5f * 0.25f + 0.5f * 0.5f, 0.002);
    EXPECT_NEAR(out.back(), 0.5f, 1e-4);
    EXPECT_EQ(mixer.music(), &b.data);
}

TEST(MixerTest, DuckLowersMusicButNotEffects) {
    const TestSound music = TestSound::Constant(kRate, 16384);
    const TestSound fx = TestSound::Constant(kRate, 8192);
    Mixer mixer;
    mixer.Apply(Music(&music.data, 0));
    MixerCommand duck{MixerCommand::Type::Duck};
    duck.on = true;
    mixer.Apply(duck);
    Render(mixer, static_cast<int>(Mixer::kDuckSeconds * kRate) + 10);
    EXPECT_NEAR(Render(mixer, 4)[0], 0.5f * Mixer::kDuckGain, 1e-4);
    mixer.Apply(Play(fx.data, 1, 1, -1));
    EXPECT_NEAR(Render(mixer, 4)[0], 0.5f * Mixer::kDuckGain + 0.25f, 1e-4);
}

// The player's switches, each silencing its own bus only.
struct BusCase {
    const char* name;
    bool effects, music;
    float expected;  // left output: effect 0.25 + music 0.125 when both on
};

class MixerBusTest : public ::testing::TestWithParam<BusCase> {};

TEST_P(MixerBusTest, SwitchSilencesItsBus) {
    const BusCase& c = GetParam();
    const TestSound music = TestSound::Constant(kRate, 4096);
    const TestSound fx = TestSound::Constant(kRate, 8192);
    Mixer mixer;
    mixer.Apply(Music(&music.data, 0));
    mixer.Apply(Play(fx.data, 1, 1, -1));
    MixerCommand buses{MixerCommand::Type::Buses};
    buses.effects = c.effects;
    buses.music = c.music;
    mixer.Apply(buses);
    Render(mixer, static_cast<int>(Mixer::kBusFadeSeconds * kRate) + 10);
    EXPECT_NEAR(Render(mixer, 4)[0], c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, MixerBusTest,
                         ::testing::Values(BusCase{"BothOn", true, true, 0.375f},
                                           BusCase{"EffectsOff", false, true, 0.125f},
                                           BusCase{"MusicOff", true, false, 0.25f},
                                           BusCase{"BothOff", false, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bh
