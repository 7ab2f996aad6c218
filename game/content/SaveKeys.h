#pragma once
// Every key the game keeps in the save store, with the default a reader uses. Booleans are
// stored as 0 and 1; stage numbers are the player's. The progress keys are read and written
// through SavedState, the wallet and skin keys through Ledger.
#include <string>

namespace SaveKeys {

// Progress.
inline constexpr const char* Stage = "Stage";  // next stage to play; below it: cleared
inline constexpr int StageDefault = 1;
inline constexpr int StarDefault = 1;  // "Star_" + n: stars earned on stage n (1..3)
std::string Star(int stage);
inline constexpr const char* PlayStageNum = "PlayStageNum";  // last stage picked on the map
inline constexpr int PlayStageNumDefault = 1;
inline constexpr const char* Revive = "Revive";  // 1: next game scene load is a revive
inline constexpr int ReviveDefault = 0;

// Wallet and skins.
inline constexpr const char* GemCount = "GemCount";
inline constexpr int GemCountDefault = 0;
inline constexpr const char* BallSelect = "BallSelect";
inline constexpr int BallSelectDefault = 1;
inline constexpr const char* BGSelect = "BGSelect";
inline constexpr int BGSelectDefault = 1;
std::string BallState(int skin);  // "BallState_" + i: 1 when owned
std::string BGState(int skin);    // "BGState_" + i: 1 when owned
inline constexpr int OwnedDefault = 0;

// Settings.
inline constexpr const char* Vibration = "Vibration";
inline constexpr int VibrationDefault = 1;
// Sound effects and music: 1 on, 0 off.
inline constexpr const char* Sound = "Sound";
inline constexpr int SoundDefault = 1;
inline constexpr const char* Music = "Music";
inline constexpr int MusicDefault = 1;

// Developer display settings (applied only while "CM" is not 0).
inline constexpr const char* CM = "CM";
inline constexpr const char* PlayerShow = "PlayerShow";
inline constexpr const char* ThumbShow = "ThumbShow";
inline constexpr const char* UIShow = "UIShow";
inline constexpr const char* BGColor = "BGColor";
inline constexpr const char* HexBGColor = "HexBGColor";
inline constexpr const char* FloorColor = "FloorColor";
inline constexpr const char* HexFLColor = "HexFLColor";
inline constexpr const char* CameraPosChange = "CameraPosChange";
inline constexpr const char* CMFov = "CMFov";
inline constexpr const char* PosX = "PosX";
inline constexpr const char* PosY = "PosY";
inline constexpr const char* PosZ = "PosZ";
inline constexpr const char* RotX = "RotX";
inline constexpr const char* RotY = "RotY";
inline constexpr const char* RotZ = "RotZ";
inline constexpr const char* FPSShow = "FPSShow";

}  // namespace SaveKeys
