#include "engine/platform/SdlAudioOutput.h"

#include <SDL.h>

namespace bh {

SdlAudioOutput::~SdlAudioOutput() {
    Close();
}

bool SdlAudioOutput::Open(int sampleRate, int bufferFrames, Fill fill, void* user,
                          std::string& why) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    subsystemUp_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    // SDL's own callback signature is (void*, Uint8*, int bytes); the adapter below turns it
    // into frames.
    struct Adapter {
        static void Call(void* self, Uint8* stream, int bytes) {
            auto* out = static_cast<SdlAudioOutput*>(self);
            out->fill_(out->user_, reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(2 * sizeof(float)));
        }
    };
    fill_ = fill;
    user_ = user;
    want.callback = &Adapter::Call;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        why = std::string("no audio device: ") + SDL_GetError();
        Close();
        return false;
    }
    sampleRate_ = have.freq;
    bufferFrames_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    return true;
}

void SdlAudioOutput::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace bh
