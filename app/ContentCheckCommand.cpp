#include "ContentCheckCommand.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <thread>

#include "CommandLine.h"
#include "ContentPlayCheck.h"
#include "OptionReader.h"
#include "PlayReport.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// "A-B" or a single stage "N".
bool ParseStages(const std::string& text, StageRange& out) {
    const auto dash = text.find('-');
    StageRange r;
    if (dash == std::string::npos) {
        if (!ParseNumber(text, r.first)) return false;
        r.last = r.first;
    } else if (!ParseNumber(text.substr(0, dash), r.first) ||
               !ParseNumber(text.substr(dash + 1), r.last)) {
        return false;
    }
    if (r.first < kFirstStageRecord || r.last > kLastStageRecord || r.first > r.last) return false;
    out = r;
    return true;
}

// Stages in order, as runs: "3, 11-120".
std::string Ranges(const std::vector<int>& stages) {
    std::string s;
    for (size_t i = 0; i < stages.size();) {
        size_t j = i;
        while (j + 1 < stages.size() && stages[j + 1] == stages[j] + 1) ++j;
        if (!s.empty()) s += ", ";
        s += std::to_string(stages[i]);
        if (j > i) s += "-" + std::to_string(stages[j]);
        i = j + 1;
    }
    return s;
}

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

}  // namespace

std::string ContentCheckUsage() {
    return "Usage: blockhole check-content [--assets DIR] [--play] [--seeds N] [--stages A-B] "
           "[--jobs J]\n"
           "  Loads every scene, template and record as the game does and checks the stage\n"
           "  records; reports each stage's patterns and what each decade brought that no\n"
           "  earlier stage used; prints one line per problem and exits 1 if there is any.\n"
           "  --assets DIR   content folder (default: the repository's assets/)\n"
           "  --stages A-B   stage records to check, within 1-120 (default 1-120)\n"
           "  --play         then let the bot play every stage with seeds 1..N\n"
           "  --seeds N      seeds per stage for --play (default 1)\n"
           "  --jobs J       games at once for --play (default: one per core)\n";
}

bool ParseContentCheckArgs(const std::vector<std::string>& args, ContentCheckOptions& out,
                           std::string& error) {
    OptionReader r(args, error);
    while (r.Next()) {
        std::string v;
        if (r.IsHelp()) {
            out.help = true;
        } else if (r.Is("--play")) {
            out.play = true;
        } else if (r.Is("--assets")) {
            if (!r.NonEmptyValue(out.assets, "a folder")) return false;
        } else if (r.Is("--stages")) {
            if (!r.Value(v)) return false;
            if (!ParseStages(v, out.stages)) return r.Refuse("A-B (or one stage) within 1-120", v);
        } else if (r.Is("--seeds")) {
            if (!r.Number(
                    out.seeds, [](auto n) { return n >= 1 && n <= 1000; },
                    "a count from 1 to 1000"))
                return false;
        } else if (r.Is("--jobs")) {
            if (!r.Number(
                    out.jobs, [](auto n) { return n >= 1 && n <= 1024; }, "a count from 1 to 1024"))
                return false;
        } else {
            return r.Unknown();
        }
    }
    return true;
}

int RunContentCheckCommand(const std::vector<std::string>& args, const std::string& executable,
                           std::ostream& out, std::ostream& err) {
    ContentCheckOptions options;
    std::string error;
    if (!ParseContentCheckArgs(args, options, error)) {
        err << "blockhole " << kContentCheckCommand << ": " << error << "\n\n"
            << ContentCheckUsage();
        return 2;
    }
    if (options.help) {
        out << ContentCheckUsage();
        return 0;
    }
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    // Absolute, since the play check hands it to other processes.
    const std::string assets =
        std::filesystem::absolute(
            options.assets.empty() ? bh::Paths::DefaultAssetsDirectory() : options.assets, ec)
            .lexically_normal()
            .string();
    if (!bh::fs::IsDirectory(assets)) {
        err << "blockhole " << kContentCheckCommand << ": no content folder at " << assets
            << " (use --assets DIR)\n";
        return 1;
    }

    std::vector<int> playable, unplayable;
    size_t problems = 0;
    {
        bh::World world;
        bh::Paths::SetAssetsDirectory(assets);
        const ContentCheckReport report = CheckContent(options.stages);
        out << report.variety;
        for (const std::string& line : report.problems.lines()) out << line << "\n";
        problems += report.problems.size();
        for (int n = options.stages.first; n <= options.stages.last; ++n) {
            (report.loadedRecords.count(StageRecordPath(n)) ? playable : unplayable).push_back(n);
        }
        out << "static check: " << report.scenes << " scenes, " << report.templates
            << " templates, " << report.records << " records, " << report.labels << " labels ("
            << report.labelThemes << " with their themes), stages " << options.stages.first << "-"
            << options.stages.last << ": " << report.problems.size() << " problem(s)\n";
    }

    if (options.play) {
        PlayCheckOptions play;
        play.executable = executable;
        play.assets = assets;
        play.stages = playable;
        play.seeds = options.seeds;
        play.jobs = options.jobs > 0
                        ? options.jobs
                        : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const std::vector<PlayRun> runs = RunPlayCheck(play, err);
        const PlayReport report = SummarizePlay(runs);
        out << "\n" << report.text;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        out << "wall time: " << Seconds(wall) << " for the whole check (" << runs.size()
            << " runs, " << play.jobs << " at once)\n";
        if (!unplayable.empty()) {
            // Their records are reported above; there is nothing to play.
            out << "not played (no record that loads): stages " << Ranges(unplayable) << "\n";
        }
        for (const std::string& line : report.problems) out << line << "\n";
        problems += report.problems.size();
    }

    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (problems == 0) {
        out << "content ok (" << Seconds(wall) << ")\n";
        return 0;
    }
    out << problems << " content problem(s) (" << Seconds(wall) << ")\n";
    return 1;
}

}  // namespace app
