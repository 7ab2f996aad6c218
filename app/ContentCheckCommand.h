#pragma once
// `blockhole check-content`: the static content check, and with --play the bot playing every
// selected stage.
#include <iosfwd>
#include <string>
#include <vector>

#include "ContentCheck.h"

namespace app {

constexpr const char* kContentCheckCommand = "check-content";

struct ContentCheckOptions {
    std::string assets;  // empty: the repository's assets/
    StageRange stages;
    bool play = false;
    int seeds = 1;
    int jobs = 0;  // 0: one per core
    bool help = false;
};

// The arguments after the command word. False with `error` set for an unknown option or a
// bad value.
bool ParseContentCheckArgs(const std::vector<std::string>& args, ContentCheckOptions& out,
                           std::string& error);
std::string ContentCheckUsage();

// Runs the command: report on `out`, progress and the log on `err`. `executable` is the game
// the play check starts. Answers the exit code: 0 when nothing is wrong, 1 when anything is,
// 2 for bad arguments.
int RunContentCheckCommand(const std::vector<std::string>& args, const std::string& executable,
                           std::ostream& out, std::ostream& err);

}  // namespace app
