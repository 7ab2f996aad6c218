#include "ContentPlayCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/platform/FileSystem.h"

extern char** environ;

namespace app {
namespace {

namespace stdfs = std::filesystem;

// What a failed child said last; in a sanitizer build, the line that names the fault, which
// its stack of frames would otherwise bury.
std::string LastWords(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        if (line.find("runtime error:") != std::string::npos ||
            line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos) {
            return line;
        }
        if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
    }
    return last;
}

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// Starts the child with its stdout and stderr in files of its data folder and waits for it.
// Answers the wait status, or sets `failure` when it could not start.
int Spawn(const std::vector<std::string>& args, const std::string& out, const std::string& err,
          std::string& failure) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        failure = std::string("could not start: ") + std::strerror(rc);
        return 0;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            failure = std::string("lost the child: ") + std::strerror(errno);
            return 0;
        }
    }
    return status;
}

void PlayOne(const PlayCheckOptions& options, const std::string& dir, PlayRun& run) {
    stdfs::create_directories(dir);
    const std::string out = dir + "/result.json";
    const std::string err = dir + "/stderr.log";
    const std::string detailsFile = dir + "/details.json";
    const std::vector<std::string> args = {options.executable,
                                           "--headless",
                                           "--autoplay",
                                           "--stage",
                                           std::to_string(run.stage),
                                           "--seed",
                                           std::to_string(run.seed),
                                           "--assets",
                                           options.assets,
                                           "--data-dir",
                                           dir,
                                           "--details",
                                           detailsFile};
    const int status = Spawn(args, out, err, run.failure);
    if (!run.failure.empty()) return;
    const std::string printed = bh::fs::ReadFile(out).value_or("");
    if (WIFSIGNALED(status)) {
        run.failure = std::string("crashed (") + strsignal(WTERMSIG(status)) + ")";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failure = "exited with code " + std::to_string(WEXITSTATUS(status));
    } else {
        const std::vector<std::string> lines = Lines(printed);
        AutoplayResult result;
        std::string why;
        if (lines.empty()) {
            run.failure = "printed no result line";
        } else if (lines.size() > 1) {
            run.failure = "printed " + std::to_string(lines.size()) + " lines, not one result";
        } else if (!ParseResultJson(lines[0], result, why)) {
            run.failure = "printed a garbled result line (" + why + "): " + lines[0];
        } else if (result.stage != run.stage) {
            run.failure = "answered for stage " + std::to_string(result.stage);
        } else {
            run.result = result;
            const std::vector<std::string> written =
                Lines(bh::fs::ReadFile(detailsFile).value_or(""));
            AutoplayDetails details;
            if (written.size() != 1) {
                run.failure = "wrote no details line beside its result";
            } else if (!ParseDetailsJson(written[0], details, why)) {
                run.failure = "wrote a garbled details line (" + why + "): " + written[0];
            } else {
                run.details = details;
                return;
            }
        }
    }
    const std::string last = LastWords(bh::fs::ReadFile(err).value_or(""));
    if (!last.empty()) run.failure += "; its last words: " + last;
}

}  // namespace

std::vector<PlayRun> RunPlayCheck(const PlayCheckOptions& options, std::ostream& progress) {
    std::vector<PlayRun> runs;
    for (int stage : options.stages) {
        for (int seed = 1; seed <= options.seeds; ++seed) {
            PlayRun run;
            run.stage = stage;
            run.seed = static_cast<uint32_t>(seed);
            runs.push_back(run);
        }
    }
    if (runs.empty()) return runs;

    std::string pattern = (stdfs::temp_directory_path() / "blockhole-check-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        for (PlayRun& run : runs) run.failure = "no temporary folder for its data";
        return runs;
    }
    const std::string tempRoot = pattern;

    std::atomic<size_t> next{0};
    size_t done = 0;
    std::mutex mutex;
    auto worker = [&] {
        for (size_t i = next++; i < runs.size(); i = next++) {
            PlayRun& run = runs[i];
            PlayOne(options,
                    tempRoot + "/stage" + std::to_string(run.stage) + "_seed" +
                        std::to_string(run.seed),
                    run);
            std::lock_guard<std::mutex> lock(mutex);
            ++done;
            // A line each time another tenth of the runs is done.
            if (done * 10 / runs.size() != (done - 1) * 10 / runs.size()) {
                progress << "play: " << done << "/" << runs.size() << " runs ("
                         << done * 100 / runs.size() << "%)" << std::endl;
            }
        }
    };
    const size_t jobs = std::min(runs.size(), static_cast<size_t>(std::max(1, options.jobs)));
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < jobs; ++i) threads.emplace_back(worker);
    }
    std::error_code ec;
    stdfs::remove_all(tempRoot, ec);
    return runs;
}

}  // namespace app
