#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Driver.h"

namespace app {

struct Options {
    bh::RunOptions run;
    std::string scene;  // empty: the first scene of the build list
    uint32_t seed = 1;
    std::string dataDir;    // empty: the platform's data folder
    std::string assetsDir;  // empty: the repository's assets/
    std::string ads = "available";
    std::string consent = "no";
    std::string language;  // empty: from the environment
    bool help = false;
    // The bot plays one stage and prints its result as one JSON line.
    bool autoplay = false;
    int stage = 1;              // stored as the stage to play before the game scene loads
    double maxSeconds = 180.0;  // game time after which an autoplay run is a timeout
    // With autoplay: play this many game scenes one after the other from the stored
    // progress, through the result screens' buttons (0: one stage, --stage).
    int campaign = 0;
};

// Parses argv. False with `error` set for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string Usage();

}  // namespace app
