#include "game/content/SavedState.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"

using bh::PlayerPrefs;

namespace SavedState {

int Stage() {
    return PlayerPrefs::GetIntInRange(SaveKeys::Stage, SaveKeys::StageDefault, 1, kLastStage);
}

int PlayStageNum() {
    return PlayerPrefs::GetIntInRange(SaveKeys::PlayStageNum, SaveKeys::PlayStageNumDefault, 1,
                                      kLastStage);
}

int Stars(int stage) {
    return PlayerPrefs::GetIntInRange(SaveKeys::Star(stage), SaveKeys::StarDefault, 0, 3);
}

int NextStage(int stage) {
    return stage >= kLastStage ? kLastStage : stage + 1;
}

bool StoreClear(int stage, bool threeStar, int stars, int gems) {
    PlayerPrefs::Batch clear;
    if (threeStar) {
        const int stored = Stage();
        if (stored == stage) clear.SetInt(SaveKeys::Stage, NextStage(stored));
        clear.SetInt(SaveKeys::Star(stage), stars);
    } else {
        clear.SetInt(SaveKeys::Stage, NextStage(stage));
    }
    Ledger::AddStageGems(clear, gems);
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
