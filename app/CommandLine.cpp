#include "CommandLine.h"

#include <sstream>

#include "OptionReader.h"

namespace app {
namespace {

bool ParseWindowSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 8192 && h <= 8192;
}

// KEY=N: a key of letters, digits and underscores, and a whole number.
bool ParsePreset(const std::string& text, std::pair<std::string, int>& out) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq > 64) return false;
    for (size_t i = 0; i < eq; ++i) {
        const char c = text[i];
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    out.first = text.substr(0, eq);
    return ParseNumber(text.substr(eq + 1), out.second);
}

}  // namespace

std::string Usage() {
    return "Usage: blockhole [options]\n"
           "       blockhole check-content [--assets DIR] [--play] [--seeds N] [--stages A-B]\n"
           "                               [--jobs J]   (check-content --help says more)\n"
           "  --headless            run without a window (fixed frame time, deterministic)\n"
           "  --frames N            stop after N frames\n"
           "  --frame-time SECONDS  headless frame length (default 0.0166667)\n"
           "  --scene NAME          start in this scene instead of the first one\n"
           "  --seed N              seed of the random generator (default 1)\n"
           "  --data-dir DIR        where saves and logs go (default $XDG_DATA_HOME/blockhole)\n"
           "  --assets DIR          content folder (default: the repository's assets/)\n"
           "  --ads MODE            rewarded videos: available, none or fail (default available)\n"
           "  --consent yes|no      whether consent rules apply (default no)\n"
           "  --language CODE       language of the texts (default: the system's)\n"
           "  --window WxH          window size in pixels (default 540x960)\n"
           "  --screenshot FILE.png save the frame at --at SECONDS of game time, then quit\n"
           "  --at SECONDS          when to take the screenshot (default 0)\n"
           "  --stats               print frame CPU time and draw calls once a second\n"
           "  --shadows on|off      the sun's shadows (default on)\n"
           "  --quality MODE        how much the GPU draws: high, medium (no multisampling, a\n"
           "                        smaller shadow map), low (no shadows either) or auto\n"
           "                        (follows the frame rate; the browser's default; default high)\n"
           "  --record-audio FILE.wav  headless: write the run's sound (16-bit stereo PCM)\n"
           "  --autoplay            the bot plays one stage and prints its result as JSON\n"
           "  --stage N             autoplay: the stage to play, 1 to 9999 (default 1)\n"
           "  --max-seconds T       autoplay: game time before giving up (default 180)\n"
           "  --details FILE        autoplay of a stage: also write the cubes hazards knocked\n"
           "                        off and the bombs that hit, as one JSON line, to FILE\n"
           "  --campaign N          autoplay: N stages in a row from the stored progress, left\n"
           "                        through the result screens' buttons; a line per stage\n"
           "  --via-menu            campaign: leave each stage through its home button and\n"
           "                        start the next one from the main menu's map\n"
           "  --shots DIR           campaign in a window: save the screen before each press of\n"
           "                        the bot outside a stage (result, reward, shop) in DIR\n"
           "  --set KEY=N           write a whole number into the save before the game starts\n"
           "                        (repeatable: --set GemCount=5000 --set BallState_7=1\n"
           "                        --set BallSelect=7)\n"
           "  --tap PATH@SECONDS    press the interface control at this scene path at this game\n"
           "                        time (repeatable; not with --autoplay)\n"
           "  --drag FRACTION@SECONDS  drag from the window's middle, up by this part of its\n"
           "                        height (-1 to 1; negative: down) over half a second\n"
           "  --developer           show the DEV buttons that open the developer panel\n"
           "  --help                show this text\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
    bool stageGiven = false, maxGiven = false, campaignGiven = false;
    OptionReader r(args, error);
    while (r.Next()) {
        std::string v;
        if (r.IsHelp()) {
            out.help = true;
        } else if (r.Is("--headless")) {
            out.run.headless = true;
        } else if (r.Is("--stats")) {
            out.run.stats = true;
        } else if (r.Is("--developer")) {
            out.developer = true;
        } else if (r.Is("--shadows")) {
            if (!r.Choice(v, {"on", "off"}, "on or off")) return false;
            out.shadows = v == "on";
        } else if (r.Is("--quality")) {
            if (!r.Choice(v, {"auto", "high", "medium", "low"}, "auto, high, medium or low")) {
                return false;
            }
            bh::ParseQualityMode(v, out.run.quality);
        } else if (r.Is("--record-audio")) {
            if (!r.NonEmptyValue(out.recordAudio, "a file name")) return false;
        } else if (r.Is("--frames")) {
            if (!r.Number(
                    out.run.frames, [](auto f) { return f >= 0; }, "a whole number of frames"))
                return false;
        } else if (r.Is("--frame-time")) {
            if (!r.Number(
                    out.run.frameTime, [](auto t) { return t > 0 && t <= 1.0; },
                    "seconds in (0, 1]"))
                return false;
        } else if (r.Is("--seed")) {
            if (!r.Number(out.seed, "a whole number from 0 to 4294967295")) return false;
        } else if (r.Is("--scene")) {
            if (!r.Value(out.scene)) return false;
        } else if (r.Is("--data-dir")) {
            if (!r.NonEmptyValue(out.dataDir, "a folder")) return false;
        } else if (r.Is("--assets")) {
            if (!r.Value(out.assetsDir)) return false;
        } else if (r.Is("--ads")) {
            if (!r.Choice(out.ads, {"available", "none", "fail"}, "available, none or fail"))
                return false;
        } else if (r.Is("--consent")) {
            if (!r.Choice(out.consent, {"yes", "no"}, "yes or no")) return false;
        } else if (r.Is("--language")) {
            if (!r.Value(out.language)) return false;
        } else if (r.Is("--window")) {
            if (!r.Value(v)) return false;
            if (!ParseWindowSize(v, out.run.windowWidth, out.run.windowHeight))
                return r.Refuse("WIDTHxHEIGHT (64 to 8192 each)", v);
        } else if (r.Is("--screenshot")) {
            if (!r.Value(out.run.screenshotPath)) return false;
        } else if (r.Is("--at")) {
            if (!r.Number(
                    out.run.screenshotAt, [](auto t) { return t >= 0; }, "seconds of game time"))
                return false;
        } else if (r.Is("--autoplay")) {
            out.autoplay = true;
        } else if (r.Is("--stage")) {
            if (!r.Number(
                    out.stage, [](auto n) { return n >= 1 && n <= 9999; },
                    "a stage number from 1 to 9999"))
                return false;
            stageGiven = true;
        } else if (r.Is("--max-seconds")) {
            if (!r.Number(
                    out.maxSeconds, [](auto t) { return t > 0 && t <= 86400; },
                    "seconds of game time in (0, 86400]"))
                return false;
            maxGiven = true;
        } else if (r.Is("--details")) {
            if (!r.NonEmptyValue(out.detailsFile, "a file")) return false;
        } else if (r.Is("--campaign")) {
            if (!r.Number(
                    out.campaign, [](auto n) { return n >= 1 && n <= 10000; },
                    "a number of stages from 1 to 10000"))
                return false;
            campaignGiven = true;
        } else if (r.Is("--via-menu")) {
            out.viaMenu = true;
        } else if (r.Is("--shots")) {
            if (!r.NonEmptyValue(out.shotsDir, "a folder")) return false;
        } else if (r.Is("--set")) {
            if (!r.Value(v)) return false;
            std::pair<std::string, int> preset;
            if (!ParsePreset(v, preset))
                return r.Refuse("KEY=N (letters, digits, _; a whole number)", v);
            out.presets.push_back(std::move(preset));
        } else if (r.Is("--drag")) {
            if (!r.Value(v)) return false;
            ScriptedTap drag;
            if (!ParseScriptedDrag(v, drag, error)) return false;
            out.taps.push_back(std::move(drag));
        } else if (r.Is("--tap")) {
            if (!r.Value(v)) return false;
            ScriptedTap tap;
            if (!ParseScriptedTap(v, tap, error)) return false;
            out.taps.push_back(std::move(tap));
        } else {
            return r.Unknown();
        }
    }
    if (out.run.headless && !out.run.screenshotPath.empty()) {
        error = "--screenshot needs a window; drop --headless";
        return false;
    }
    if (!out.recordAudio.empty() && !out.run.headless) {
        error = "--record-audio records a headless run; add --headless";
        return false;
    }
    // Without the bot these would silently do nothing.
    if (!out.autoplay && (stageGiven || maxGiven || campaignGiven)) {
        error = std::string(stageGiven ? "--stage"
                            : maxGiven ? "--max-seconds"
                                       : "--campaign") +
                " needs --autoplay";
        return false;
    }
    if (!out.detailsFile.empty() && (!out.autoplay || campaignGiven)) {
        error = "--details is for the bot's run of one stage (--autoplay --stage N)";
        return false;
    }
    if (campaignGiven && stageGiven) {
        error = "--campaign starts from the stored progress; drop --stage";
        return false;
    }
    if (out.viaMenu && out.campaign == 0) {
        error = "--via-menu is for a campaign (--autoplay --campaign N)";
        return false;
    }
    if (!out.shotsDir.empty() && (out.run.headless || out.campaign == 0)) {
        error = "--shots is for a campaign in a window (--autoplay --campaign N, no --headless)";
        return false;
    }
    if (out.autoplay && !out.taps.empty()) {
        error = "--tap/--drag and --autoplay both want the pointer; drop one";
        return false;
    }
    if (out.autoplay && !out.scene.empty()) {
        error = "--autoplay always plays the game scene; drop --scene";
        return false;
    }
    return true;
}

}  // namespace app
