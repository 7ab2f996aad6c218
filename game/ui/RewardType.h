#pragma once
// What the reward panel's claim button hands out.

enum class RewardType : int {
    Gem = 0,       // the stage's gems times the multiplier
    ChestGem = 1,  // the gems found in the chest
    Skin = 2,      // the ball won (already owned by then; the claim only shows it)
};
