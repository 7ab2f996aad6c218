/*
 * Takes the stored revive flag and runs two timers that add up frame time, neither of which resets
 * itself.
 */
#include "game/play/Revive.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/StageScreen.h"
#include "game/sound/GameSounds.h"

bool Revive::TakeStored() {
    IsRevive = bh::PlayerPrefs::GetInt(SaveKeys::Revive, SaveKeys::ReviveDefault) != 0;
    if (IsRevive) bh::PlayerPrefs::SetInt(SaveKeys::Revive, 0);
    return IsRevive;
}

bool Revive::CountDown(float dt) {
    fReviveStartDuration += dt;
    // Only whole elapsed seconds count: 0.5 gives 3, 2.9 gives 1, and the closing frame still
    // shows 0.
    const int left = static_cast<int>(kCountdownSeconds) - static_cast<int>(fReviveStartDuration);
    if (screen_) screen_->ShowReviveSecondsLeft(left);
    GameSounds::ReviveCount(left);
    if (fReviveStartDuration < kCountdownSeconds) return false;
    if (screen_) screen_->EndReviveCountdown();
    return true;
}

bool Revive::OfferTimer(float dt) {
    fReviveDuration += dt;
    // Two seconds in, the gauge reads 6 / 8 = 0.75.
    if (screen_) screen_->ShowReviveGauge((fReviveTime - fReviveDuration) / fReviveTime);
    return fReviveDuration >= fReviveTime;
}
