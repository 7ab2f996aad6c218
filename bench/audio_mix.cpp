// The mixer's cost: 10 ms of 48 kHz stereo with every voice busy (32, each at its own pitch
// and pan) and the music loop cross-fading under them, on one core; and that mixing
// allocates nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"
#include "support/AllocationCounter.h"

namespace {

using benchsupport::AllocationCounter;

constexpr int kRate = bh::Mixer::kDefaultSampleRate;
constexpr int kTenMs = kRate / 100;

struct Sound {
    std::vector<std::int16_t> samples;
    bh::SoundData data;
    Sound(double seconds, int channels, double hz) {
        const auto frames = static_cast<std::int64_t>(seconds * kRate);
        for (std::int64_t i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                samples.push_back(static_cast<std::int16_t>(
                    9000 * std::sin(2 * std::numbers::pi * hz * (1 + c * 0.01) * i / kRate)));
        data = {samples.data(), frames, channels, kRate};
    }
};

void BM_MixTenMilliseconds(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    // Long enough that no voice ends while measured; music long enough to loop once.
    const Sound effect(30.0, 1, 660.0);
    const Sound loopA(8.0, 2, 220.0), loopB(8.0, 2, 330.0);
    bh::Mixer mixer;
    const auto startVoices = [&] {
        for (int i = 0; i < voices; ++i) {
            bh::MixerCommand c{bh::MixerCommand::Type::Play};
            c.sound = &effect.data;
            c.volume = 0.5f;
            c.pitch = 0.75f + 0.05f * static_cast<float>(i % 16);  // off the sample grid
            c.pan = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(voices);
            mixer.Apply(c);
        }
    };
    startVoices();
    const auto startMusic = [&] {
        bh::MixerCommand music{bh::MixerCommand::Type::PlayMusic};
        music.sound = &loopA.data;
        mixer.Apply(music);
        music.sound = &loopB.data;
        music.seconds = 100.0f;  // cross-fading all the while: both slots mix
        mixer.Apply(music);
    };
    startMusic();
    std::vector<float> out(2 * kTenMs);
    mixer.Render(out.data(), kTenMs);  // warm

    std::size_t allocations = 0;
    std::int64_t buffers = 0;
    double busy = 0;
    for (auto _ : state) {
        // Every voice busy in every buffer measured: played-out ones start again, untimed.
        if (mixer.activeVoices() < voices) {
            state.PauseTiming();
            mixer.Apply({bh::MixerCommand::Type::StopAll});
            startMusic();
            startVoices();
            state.ResumeTiming();
        }
        busy += mixer.activeVoices();
        AllocationCounter::Start();
        mixer.Render(out.data(), kTenMs);
        AllocationCounter::Stop();
        allocations += AllocationCounter::count();
        ++buffers;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices_playing"] = buffers ? busy / static_cast<double>(buffers) : 0.0;
    state.counters["allocs_per_10ms"] =
        buffers ? static_cast<double>(allocations) / static_cast<double>(buffers) : 0.0;
    state.counters["counter_works"] = AllocationCounter::SeesAllocations() ? 1 : 0;
}
BENCHMARK(BM_MixTenMilliseconds)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
