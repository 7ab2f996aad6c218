#include "GameProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TempDir.h"

namespace bh::test {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

const char* GameBinary() {
    return BH_GAME_BINARY;
}

std::string AssetsFolder() {
    return std::string(BH_SOURCE_DIR) + "/assets";
}

std::vector<std::string> AutoplayArgs(int stage, const std::string& dataDir) {
    return {"--headless", "--autoplay", "--stage",  std::to_string(stage),
            "--data-dir", dataDir,      "--assets", AssetsFolder()};
}

std::vector<std::string> CampaignArgs(int stages, const std::string& dataDir) {
    return {"--headless", "--autoplay", "--campaign", std::to_string(stages),
            "--data-dir", dataDir,      "--assets",   AssetsFolder()};
}

GameRun RunGame(const GameRunOptions& options) {
    GameRun run;
    TempDir capture;
    const std::string outPath = capture.File("stdout");
    const std::string errPath = capture.File("stderr");
    std::vector<std::string> argv = {options.binary.empty() ? GameBinary() : options.binary};
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // The environment is built here, not in the child: after fork only async-signal-safe calls.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : options.env) {
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        }
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : options.env) env.push_back(name + "=" + value);
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        // Only async-signal-safe calls from here to the exec.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(120);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (options.asUnprivilegedUser && geteuid() == 0) {
            const gid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
                _exit(121);
            }
        }
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(122);
    }
    run.started = true;
    if (options.killAfter) {
        std::this_thread::sleep_for(*options.killAfter);
        // Not reaped yet, so the pid is still ours even if the game has already ended.
        kill(child, SIGKILL);
    }
    int status = 0;
    const auto deadline = start + options.limit;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

std::vector<std::string> JsonLines(const GameRun& run) {
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(line);
    return lines;
}

long long JsonNumber(const std::string& line, const std::string& key, long long missing) {
    const std::string tag = "\"" + key + "\":";
    const auto at = line.find(tag);
    if (at == std::string::npos) return missing;
    return std::strtoll(line.c_str() + at + tag.size(), nullptr, 10);
}

std::string ResultLine(const GameRun& run) {
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '{') last = line;
    }
    return last;
}

}  // namespace bh::test
