#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"

namespace bh {

void AudioSystem::Render() {
    Audio::Advance(Time::unscaledDeltaTime());
}

}  // namespace bh
