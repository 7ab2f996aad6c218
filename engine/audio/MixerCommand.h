#pragma once
// What the game asks of the mixer. Plain data, so a command crosses from the game's thread to
// the audio thread by copy through a ring, never by allocation.
#include "engine/audio/SoundData.h"

namespace bh {

struct MixerCommand {
    enum class Type : unsigned char {
        Play,       // a voice: sound, volume, pitch, pan
        PlayMusic,  // cross-fade to sound over seconds (the same loop playing: nothing)
        StopMusic,  // fade the music out over seconds
        Duck,       // on: music lowered under a result screen
        Buses,      // effects and music on or off (the player's switches)
        StopAll,    // every voice and the music, at once
    };
    Type type = Type::Play;
    const SoundData* sound = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;  // -1 left, 0 centre, 1 right
    float seconds = 0.0f;
    bool on = false;
    bool effects = true;
    bool music = true;
};

}  // namespace bh
