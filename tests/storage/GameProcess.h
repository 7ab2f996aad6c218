#pragma once
// Runs the real game binary (build/blockhole or the build folder's own) as a child process on
// a data folder, for the tests that kill it or hand it a broken disk. Every child is reaped
// before the call returns, killed if it outlives its time limit.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bh::test {

struct GameRunOptions {
    std::vector<std::string> args;                         // after the binary's name
    std::vector<std::pair<std::string, std::string>> env;  // added to the environment
    std::optional<std::chrono::microseconds> killAfter;    // SIGKILL this long after start
    bool asUnprivilegedUser = false;                       // root drops to nobody first
    std::string binary;                                    // empty: GameBinary()
    std::chrono::seconds limit{60};                        // a hung child is killed
};

struct GameRun {
    bool started = false;
    bool killed = false;  // ended by SIGKILL (ours, the write hook's, or the time limit's)
    bool timedOut = false;
    int exitCode = -1;   // when it exited
    std::string out;     // stdout
    std::string err;     // stderr
    double seconds = 0;  // wall time from start to end
};

// The game binary this build made (BH_GAME_BINARY) and the repository's content folder.
const char* GameBinary();
std::string AssetsFolder();
// The arguments of a bot run of `stage` on `dataDir`.
std::vector<std::string> AutoplayArgs(int stage, const std::string& dataDir);
// The arguments of a bot campaign of `stages` from the progress stored in `dataDir`.
std::vector<std::string> CampaignArgs(int stages, const std::string& dataDir);

GameRun RunGame(const GameRunOptions& options);

// The last line of the run's stdout that starts with '{' (the autoplay result line).
std::string ResultLine(const GameRun& run);
// Every such line, in order (a campaign's: one per stage, then its summary).
std::vector<std::string> JsonLines(const GameRun& run);
// The whole number after "key": in one of those lines; `missing` when it has none.
long long JsonNumber(const std::string& line, const std::string& key, long long missing = -1);

}  // namespace bh::test
