#pragma once
// Where the mixer's output goes: the speaker (SDL's audio, on its own thread) or the null
// device (mixed in the frame loop into memory: headless runs, tests, recordings). The game
// never knows which one it has.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MixerCommand.h"

namespace bh {

// What the null device mixed in its last Advance, for tests and the recording.
struct AudioLevels {
    float peak = 0;  // largest sample, 0 to 1
    float rms = 0;
    std::int64_t frames = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False when the command could not be passed on (the speaker's ring was full).
    virtual bool Submit(const MixerCommand& command) = 0;
    // The frame loop's time: the null device mixes this many seconds; the speaker ignores it
    // (its clock is the sound card's).
    virtual void Advance(double seconds) { (void)seconds; }
    virtual void SetPaused(bool paused) = 0;
    virtual int sampleRate() const = 0;
    virtual bool isSpeaker() const = 0;
    virtual AudioLevels levels() const { return {}; }
    // Null device only: keep every frame mixed from now on (16-bit stereo).
    virtual bool StartRecording() { return false; }
    virtual const std::vector<std::int16_t>* recording() const { return nullptr; }
};

std::unique_ptr<AudioDevice> CreateNullAudioDevice(int sampleRate);
// Nullptr with the reason when there is no sound card to open.
std::unique_ptr<AudioDevice> CreateSpeakerAudioDevice(std::string& why);

}  // namespace bh
