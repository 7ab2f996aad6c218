#include "game/content/SaveKeys.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"

using bh::PlayerPrefs;

namespace SaveKeys {

std::string Star(int stage) {
    return "Star_" + std::to_string(stage);
}
std::string BallState(int skin) {
    return "BallState_" + std::to_string(skin);
}
std::string BGState(int skin) {
    return "BGState_" + std::to_string(skin);
}

}  // namespace SaveKeys

namespace SavedState {

bool StoreClear(int stage, bool threeStar, int stars) {
    PlayerPrefs::Batch clear;
    if (threeStar) {
        const int stored = PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault);
        if (stored == stage) clear.SetInt(SaveKeys::Stage, stored + 1);
        clear.SetInt(SaveKeys::Star(stage), stars);
    } else {
        clear.SetInt(SaveKeys::Stage, stage + 1);
    }
    if (!PlayerPrefs::Commit(clear)) {
        bh::Log::Error("stage ", stage, " was cleared but the clear could not be saved (",
                       clear.Keys(), " unchanged)");
        return false;
    }
    // A read-only save was announced once when it opened; the clear lives until the game quits.
    return !PlayerPrefs::Store().IsStandIn();
}

void GameStageReset() {
    PlayerPrefs::Commit(PlayerPrefs::Batch().DeleteAll().SetInt(SaveKeys::Stage, 1));
    bh::SceneManager::LoadScene(0);
}

void DeveloperStageReset() {
    PlayerPrefs::Commit(PlayerPrefs::Batch()
                            .DeleteAll()
                            .SetInt(SaveKeys::PlayStageNum, 1)
                            .SetInt(SaveKeys::Stage, 1));
    bh::SceneManager::LoadScene(0);
}

void ResetDeveloperDisplay() {
    using namespace SaveKeys;
    // One commit at quit instead of eleven synced ones.
    PlayerPrefs::Batch reset;
    for (const char* key : {PlayerShow, ThumbShow, UIShow, BGColor, FloorColor}) {
        reset.SetInt(key, 0);
    }
    for (const char* key : {HexBGColor, HexFLColor, CameraPosChange, CMFov, FPSShow}) {
        reset.DeleteKey(key);
    }
    reset.SetInt(CM, 0);
    PlayerPrefs::Commit(reset);
}

}  // namespace SavedState
