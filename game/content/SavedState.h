#pragma once
// The player's progress in the save: the stored stage, the stars, the stage picked on the map,
// read by the save's read rules (docs/save-store.md); what a cleared stage stores; the three
// ways saved state is reset.
#include <limits>

namespace SavedState {

inline constexpr int kLastStage = std::numeric_limits<int>::max();

// "Stage", the next stage to play: 1..kLastStage (below 1 reads as 1).
int Stage();
// "PlayStageNum", the stage last picked on the map: 1..kLastStage.
int PlayStageNum();
// "Star_" + stage: 1 when missing, anything outside 0..3 clamped into it.
int Stars(int stage);
// The stage after `stage`; the last one stays where it is rather than wrap round.
int NextStage(int stage);

// The end of a cleared stage, stored as one transaction so that a kill or a full disk never
// leaves half of it: in three-star mode "Star_" + stage = stars, and "Stage" goes one up only
// when it held this stage (a replay of an earlier stage leaves it); otherwise "Stage" =
// stage + 1. The stage's own gems go into the balance in the same commit (Ledger). True when
// the clear is in the save file. False when it could not be stored (an error names the stage
// and the keys; nothing of it was written) or when the store keeps it in memory only for this
// run (a read-only save; the store said so once when it opened).
bool StoreClear(int stage, bool threeStar, int stars, int gems);

// Each reset is one transaction too.
// The in-game stage reset: everything deleted, "Stage" = 1, back to the start-up scene.
void GameStageReset();
// The developer panel's reset: everything deleted, "PlayStageNum" = 1, "Stage" = 1, back to
// the start-up scene.
void DeveloperStageReset();
// At application quit: the developer display switches go off so a fresh start never begins
// in developer display mode. The camera position keys stay but are not applied while
// "CameraPosChange" is absent.
void ResetDeveloperDisplay();

}  // namespace SavedState
