#pragma once
// The speaker: an SDL2 audio device that asks for interleaved stereo float samples on SDL's
// audio thread (the page's audio callback in a browser). Whoever opens it fills the buffer;
// nothing here knows what is mixed.
#include <cstdint>
#include <string>

namespace bh {

class SdlAudioOutput {
public:
    // Called on the audio thread for `frames` stereo frames (2 floats each). It must not
    // block, allocate or log.
    using Fill = void (*)(void* user, float* interleaved, int frames);

    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device, paused until Resume. `bufferFrames` is a power of two; the
    // device may pick another sample rate than asked (a browser's is its own), never
    // another format. False with the reason when there is no device.
    bool Open(int sampleRate, int bufferFrames, Fill fill, void* user, std::string& why);
    void Close();
    // A paused device plays silence and does not call Fill.
    void SetPaused(bool paused);

    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }
    int bufferFrames() const { return bufferFrames_; }
    const std::string& driverName() const { return driver_; }

private:
    Fill fill_ = nullptr;
    void* user_ = nullptr;
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    int bufferFrames_ = 0;
    bool subsystemUp_ = false;
    std::string driver_;
};

}  // namespace bh
