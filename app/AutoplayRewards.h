#pragma once
// What the campaign bot does with a clear's reward panel: it takes whatever is offered, as a
// player fond of free things would. A video offer (gem multiplier, chest, random skin) is
// watched and claimed; the shop offer opens the shop, where the bot buys the cheapest ball it
// can afford (and so wears it) and closes the shop again, which restarts the game on the new
// look. Every step is a press of a control that is on screen.
#include <string>

namespace app {

class CampaignFinger;

struct RewardTaken {
    // "none", "gems_x3", "gems_x5", "chest", "skin" or "shop".
    std::string offer = "none";
    bool videoFailed = false;
    int gems = 0;            // gems the reward is worth (the multiplier: all of m x g)
    int ball = 0;            // the ball the chest or the random skin granted, 0 for none
    int bought = 0;          // the ball bought in the shop, 0 for none
    bool restarted = false;  // the shop closed on a new look: the game restarts
};

// On a clear's result screen, before "next". False when the game loop ended.
bool TakeRewardOffer(CampaignFinger& finger, RewardTaken& out);

}  // namespace app
