#pragma once
// A campaign: the bot plays stage after stage from the stored progress, leaving each result
// screen through its buttons as a player would (next after a clear, a revive when one is
// offered and videos are available, else retry or tap to continue), one JSON line per game
// scene played and a summary line at the end. Via the menu, each stage is left through its
// home button instead (a revive is still taken) and the next one started by pressing the
// current stage's button on the main menu's map.
#include "CommandLine.h"

namespace bh {
class Driver;
class World;
}  // namespace bh

namespace app {

// Loads the game scene on the stored stage. False (logged) when there is no game scene.
bool PrepareCampaign(const Options& options);

// Plays options.campaign game scenes. 0 when they were all played, 1 when the game got stuck
// (a result screen without a way on, a scene that never came) or content was broken.
int RunCampaign(const Options& options, bh::World& world, bh::Driver& driver);

}  // namespace app
