#include "game/content/StagePick.h"

#include <limits>

#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"

using bh::PlayerPrefs;

namespace StagePick {

int Choose(int stage, bool hasPick, int pick) {
    if (hasPick && pick >= 1 && pick < stage) return pick;
    return stage;
}

int StageToPlay() {
    return Choose(PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault),
                  PlayerPrefs::HasKey(SaveKeys::PlayStageNum),
                  PlayerPrefs::GetInt(SaveKeys::PlayStageNum, SaveKeys::PlayStageNumDefault));
}

void KeepPlayed(int played) {
    if (PlayerPrefs::HasKey(SaveKeys::PlayStageNum) &&
        PlayerPrefs::GetInt(SaveKeys::PlayStageNum) == played)
        return;
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, played);
}

void CountUp() {
    const int pick = PlayerPrefs::GetInt(SaveKeys::PlayStageNum, SaveKeys::PlayStageNumDefault);
    // A wild stored value stays where it is rather than wrap round to a negative pick.
    if (pick == std::numeric_limits<int>::max()) return;
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, pick + 1);
}

void ResetToStage() {
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum,
                        PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault));
}

}  // namespace StagePick
