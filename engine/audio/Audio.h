#pragma once
// The sound service: sounds by content path, decoded once and kept for the run; effects with
// volume, pitch and pan; one music loop at a time, cross-faded; the player's two switches;
// pause. Calls are cheap and never allocate once a sound is loaded, so game code may call
// them at any moment of a frame.
//
// The device is the null one (mixed in the frame loop into memory, see AudioSystem) until the
// application opens the speaker. State lives in the engine context, like the other services.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace bh {

// A loaded sound; 0 is none (playing it does nothing).
using SoundId = int;

// One effect that was played, as the service passed it to the mixer.
struct PlayedSound {
    SoundId sound = 0;
    float volume = 1, pitch = 1, pan = 0;
};

class Audio {
public:
    static constexpr int kRecentPlays = 64;

    // The speaker: SDL's audio device. False (and the null device stays) when there is none.
    static bool OpenSpeaker(std::string& why);
    // Back to the null device, with nothing playing (tests, headless runs).
    static void UseNullDevice();
    static bool hasSpeaker();

    // "Audio/JoinPop" names assets/Audio/JoinPop.ogg (or .wav). Decoded on the first call,
    // the same id afterwards; 0 with the reason in the log (once) when it cannot be read.
    static SoundId Load(std::string_view path);
    // The same for a music loop, decoded as it plays (Ogg Vorbis; a WAV is read whole): a
    // second ahead of where it has played to, so loading it costs next to nothing.
    static SoundId LoadMusic(std::string_view path);
    // The same for an effect that need not be ready at once: its file is read and opened now,
    // and it is decoded a slice a frame (a quarter of a second of it, one sound at a time, in
    // loading order) once DecodeLaterSounds() has been asked for, or whole at its first play.
    static SoundId LoadLater(std::string_view path);
    static void DecodeLaterSounds();
    static std::string_view PathOf(SoundId sound);
    // Seconds of the sound at its own pitch; 0 for none.
    static double LengthOf(SoundId sound);

    static void Play(SoundId sound, float volume = 1.0f, float pitch = 1.0f, float pan = 0.0f);
    // Cross-fades from the loop playing to this one; the same loop playing goes on as it is.
    static void PlayMusic(SoundId music, float fadeSeconds = 1.0f);
    static void StopMusic(float fadeSeconds = 0.5f);
    static SoundId music();
    // Under the result screens the music steps back.
    static void SetMusicDucked(bool ducked);
    static bool musicDucked();

    // The player's switches: effects off drops every new effect and fades out those playing;
    // music off silences the loop, which runs on, so switching back finds it in step.
    static void SetEffectsOn(bool on);
    static void SetMusicOn(bool on);
    static bool effectsOn();
    static bool musicOn();

    // The window lost focus, was minimised or the page hidden: no sound until it comes back,
    // and every sound resumes where it stopped.
    static void SetPaused(bool paused);
    static bool paused();

    // The frame loop's seconds (see AudioSystem).
    static void Advance(double seconds);
    static int sampleRate();
    // What the null device mixed in the last Advance.
    static AudioLevels levels();

    // Null device only: from now on every frame mixed is kept, for WriteRecording.
    static bool StartRecording();
    // The frames kept as a 16-bit stereo WAV file. False with the reason.
    static bool WriteRecording(const std::string& path, std::string& why);

    // Effects played since the start (or Reset), for tests and the developer overlay.
    static std::int64_t playCount(SoundId sound);
    static std::int64_t totalPlays();
    // The newest `kRecentPlays` effects, oldest first: index 0 .. recentCount() - 1.
    static int recentCount();
    static PlayedSound recent(int index);
    // Commands the speaker's ring had no room for.
    static std::int64_t droppedCommands();

    // Everything back to a fresh service on the null device: sounds, switches, counts.
    static void Reset();

private:
    static SoundId Load(std::string_view path, bool streamed, bool later);
};

}  // namespace bh
