#pragma once
// The game's moments, heard: one call at the place each moment happens, and this class picks
// the sound, its pitch, pan and loudness. It only listens: nothing it does feeds back into
// play, its pitch streaks keep their own counters, and it never draws from the game's random
// stream, so a stage plays the same with sound or without.
//
// It sits at the bottom of the game's folders: every folder reports down to it.
namespace bh {
class Selectable;
}

class GameSounds {
public:
    enum class Scene { Startup, Play, Menu };

    // Every effect read and opened now, so no moment of play waits for a file; each is
    // decoded in the first frames of the first scene that plays sounds, or whole at its first
    // play. Content without an Audio folder is a game without sound (and says nothing about
    // it).
    static void Preload();
    // A scene starts: its music (opened now if this is its first time, decoded as it plays,
    // cross-faded from the last), the effects' decoding once a scene that plays them starts,
    // the player's switches from the save, the music no longer ducked, streaks reset, and every
    // tap on a control heard.
    static void EnterScene(Scene scene);
    // The player's switches as stored ("Sound", "Music"), applied to the sound service.
    static void ApplyStoredSwitches();

    // Stage play. `x` is the world x of the moment, for a little pan across the track.
    static void CubeJoined(float x);
    static void CubeKnockedOff(float x);
    static void BombHit(float x, bool spinner);
    static void BoostTaken();
    static void SpeedPad();
    static void GoalGate();
    static void BallInHole(bool gem);
    // The revive countdown shows `shown` (3, 2, 1; 0 when the run starts): a tick on change.
    static void ReviveCount(int shown);
    static void StageCleared();
    static void StageFailed();

    // Rewards and the shop.
    static void StarEarned(int index);  // 1 to 3
    static void GemCounted();           // the counter ticked up by one
    static void ChestOpened();
    static void Purchased();
    static void SkinRevealed();

    // The interface.
    static void ControlClicked(const bh::Selectable& control);
    static void Click(bool back);
    static void MapSnapped();
};
