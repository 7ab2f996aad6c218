#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ScriptedTaps.h"
#include "engine/runtime/Driver.h"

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
    bool shadows = true;   // the sun's shadows (off for weak devices)
    // Headless: the run's sound, mixed by the null device, written here as a WAV file.
    std::string recordAudio;
    bool help = false;
    // A developer's run: the DEV buttons that open the developer panel show.
    bool developer = false;
    // The bot plays one stage and prints its result as one JSON line.
    bool autoplay = false;
    int stage = 1;              // stored as the stage to play before the game scene loads
    double maxSeconds = 180.0;  // game time after which an autoplay run is a timeout
    // With autoplay of one stage: what made the run hard (AutoplayDetails) is written here
    // as one JSON line, beside the result line on stdout.
    std::string detailsFile;
    // With autoplay: play this many game scenes one after the other from the stored
    // progress, through the result screens' buttons (0: one stage, --stage).
    int campaign = 0;
    // With a campaign in a window: a look at the screen before every press the bot makes
    // outside a stage, saved here as numbered PNG files.
    std::string shotsDir;
    // With a campaign: each stage is left through its home button and the next one started
    // from the main menu's map, as a player who goes back to the map between stages.
    bool viaMenu = false;
    // Whole-number store keys written before the first scene loads ("GemCount=5000").
    std::vector<std::pair<std::string, int>> presets;
    // Presses of interface controls at given game times (not with the bot).
    std::vector<ScriptedTap> taps;
};

// A whole option value as a number: all of the text, nothing before or after it; floats must
// be finite. Shared by every command's option parsing.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floats is missing from older standard libraries; strtod is exact
        // enough and we check it consumed everything.
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

// Parses argv. False with `error` set for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string Usage();

}  // namespace app
