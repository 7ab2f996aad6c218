#pragma once
// Which stage the game scene plays. "Stage" is the player's next stage; "PlayStageNum" is
// the stage picked on the map. A pick of a cleared stage (1 <= pick < "Stage") replays that
// stage, anything else plays "Stage". A replay never moves "Stage" (the clear rules of
// three-star mode keep it), so the pick is honoured only in that mode.
namespace StagePick {

// The stage to play for a stored "Stage" and a pick (absent: no pick).
int Choose(int stage, bool hasPick, int pick);
// The same, read from the store.
int StageToPlay();
// The stage being played becomes the pick, so next and continue count on from it even when
// the scene was loaded without a pick (a direct load, an old save).
void KeepPlayed(int played);
// After a clear, next and continue move the pick one on: a replay goes to the following
// stage, the current stage's clear to the new current one.
void CountUp();
// At start-up: a fresh start plays the current stage, whatever was picked before.
void ResetToStage();

}  // namespace StagePick
