// The device with a sound card: SDL's audio calls the mixer on its own thread (in a browser,
// from the page's audio callback); the game's commands reach it through a ring that neither
// side waits on.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/CommandRing.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/SdlAudioOutput.h"

namespace bh {
namespace {

// 512 frames at 48 kHz is 10.7 ms a buffer: a sound asked for in a frame starts within one
// buffer and is heard after the device's two (about 32 ms at worst). A browser's audio
// callback runs on the page's main thread among everything else, so it gets twice the room.
#ifdef __EMSCRIPTEN__
constexpr int kBufferFrames = 1024;
#else
constexpr int kBufferFrames = 512;
#endif

class SpeakerAudioDevice final : public AudioDevice {
public:
    bool Open(std::string& why) {
        if (!output_.Open(Mixer::kDefaultSampleRate, kBufferFrames, &Fill, this, why)) return false;
        mixer_ = std::make_unique<Mixer>(output_.sampleRate());
        output_.SetPaused(false);
        return true;
    }
    ~SpeakerAudioDevice() override { output_.Close(); }

    bool Submit(const MixerCommand& command) override { return commands_.Push(command); }
    void SetPaused(bool paused) override { output_.SetPaused(paused); }
    int sampleRate() const override { return output_.sampleRate(); }
    bool isSpeaker() const override { return true; }

private:
    static void Fill(void* user, float* out, int frames) {
        auto* self = static_cast<SpeakerAudioDevice*>(user);
        MixerCommand c;
        while (self->commands_.Pop(c)) self->mixer_->Apply(c);
        self->mixer_->Render(out, frames);
    }

    SdlAudioOutput output_;
    std::unique_ptr<Mixer> mixer_;
    CommandRing<MixerCommand, 256> commands_;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSpeakerAudioDevice(std::string& why) {
    auto device = std::make_unique<SpeakerAudioDevice>();
    if (!device->Open(why)) return nullptr;
    return device;
}

}  // namespace bh
