#include "game/content/StagePick.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"

using bh::PlayerPrefs;

namespace StagePick {

int Choose(int stage, bool hasPick, int pick) {
    if (hasPick && pick >= 1 && pick < stage) return pick;
    return stage;
}

int StageToPlay() {
    return Choose(SavedState::Stage(), PlayerPrefs::HasKey(SaveKeys::PlayStageNum),
                  SavedState::PlayStageNum());
}

void KeepPlayed(int played) {
    // Compared as stored, so a pick that had to be repaired is stored as it was read.
    if (PlayerPrefs::HasKey(SaveKeys::PlayStageNum) &&
        PlayerPrefs::GetInt(SaveKeys::PlayStageNum) == played)
        return;
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, played);
}

void CountUp() {
    const int pick = SavedState::PlayStageNum();
    // The last stage stays where it is rather than wrap round to a negative pick.
    if (pick == SavedState::kLastStage) return;
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, pick + 1);
}

void ResetToStage() {
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, SavedState::Stage());
}

}  // namespace StagePick
