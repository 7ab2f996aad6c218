#include "game/content/SaveKeys.h"

#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"

using bh::PlayerPrefs;

namespace SaveKeys {

std::string Star(int stage) { return "Star_" + std::to_string(stage); }
std::string BallState(int skin) { return "BallState_" + std::to_string(skin); }
std::string BGState(int skin) { return "BGState_" + std::to_string(skin); }

}  // namespace SaveKeys

namespace SavedState {

void GameStageReset() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(SaveKeys::Stage, 1);
    bh::SceneManager::LoadScene(0);
}

void DeveloperStageReset() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, 1);
    PlayerPrefs::SetInt(SaveKeys::Stage, 1);
    bh::SceneManager::LoadScene(0);
}

void ResetDeveloperDisplay() {
    using namespace SaveKeys;
    for (const char* key : {PlayerShow, ThumbShow, UIShow, BGColor, FloorColor}) {
        PlayerPrefs::SetInt(key, 0);
    }
    for (const char* key : {HexBGColor, HexFLColor, CameraPosChange, CMFov, FPSShow}) {
        PlayerPrefs::DeleteKey(key);
    }
    PlayerPrefs::SetInt(CM, 0);
}

}  // namespace SavedState
