// The device without a sound card: the frame loop hands it each frame's seconds and it mixes
// exactly that much into memory, so a headless run sounds the same every time and its sound
// can be written out whole.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace bh {
namespace {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int rate) : mixer_(rate) {}

    bool Submit(const MixerCommand& command) override {
        mixer_.Apply(command);
        return true;
    }
    void Advance(double seconds) override {
        if (paused_ || seconds <= 0) {
            levels_ = {};
            return;
        }
        // Whole frames only; the rest carries into the next call, so the total mixed is the
        // run's length to the frame.
        owed_ += seconds * mixer_.sampleRate();
        const auto frames = static_cast<std::int64_t>(owed_);
        owed_ -= static_cast<double>(frames);
        float peak = 0;
        double squares = 0;
        for (std::int64_t left = frames; left > 0;) {
            const int n = static_cast<int>(std::min<std::int64_t>(left, Mixer::kChunkFrames));
            mixer_.Render(chunk_, n);
            for (int i = 0; i < 2 * n; ++i) {
                peak = std::max(peak, std::fabs(chunk_[i]));
                squares += static_cast<double>(chunk_[i]) * chunk_[i];
            }
            if (recording_) {
                for (int i = 0; i < 2 * n; ++i)
                    recorded_.push_back(
                        static_cast<std::int16_t>(std::lrint(chunk_[i] * 32767.0f)));
            }
            left -= n;
        }
        levels_.peak = peak;
        levels_.rms = frames > 0 ? static_cast<float>(std::sqrt(squares / (2.0 * frames))) : 0;
        levels_.frames = frames;
    }
    void SetPaused(bool paused) override { paused_ = paused; }
    int sampleRate() const override { return mixer_.sampleRate(); }
    bool isSpeaker() const override { return false; }
    AudioLevels levels() const override { return levels_; }
    bool StartRecording() override {
        if (!recording_) {
            recording_ = true;
            // A minute up front: a bot's stage rarely needs the vector to grow.
            recorded_.reserve(static_cast<size_t>(mixer_.sampleRate()) * 2 * 60);
        }
        return true;
    }
    const std::vector<std::int16_t>* recording() const override {
        return recording_ ? &recorded_ : nullptr;
    }

private:
    Mixer mixer_;
    double owed_ = 0;
    bool paused_ = false;
    bool recording_ = false;
    AudioLevels levels_;
    std::vector<std::int16_t> recorded_;
    float chunk_[Mixer::kChunkFrames * 2];
};

}  // namespace

std::unique_ptr<AudioDevice> CreateNullAudioDevice(int sampleRate) {
    return std::make_unique<NullAudioDevice>(sampleRate);
}

}  // namespace bh
