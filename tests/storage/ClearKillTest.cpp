// The game is killed (SIGKILL: no destructor, no close, no checkpoint) at every write of a
// stage clear and at random moments of a bot run, then started again on the same data
// folder. Every time the save must open as it is (nothing moved aside, SQLite's integrity
// check ok) and hold either the progress from before the clear or all of the clear: never
// "Stage" advanced without its "Star_n", never the stars without "Stage".
//
// The exact kills use the store's test hook BH_KILL_AT_WRITE=before:K / after:K (see
// engine/storage/KeyValueStore.cpp), K = 1, 2, ... until a run has fewer writes than K. The
// random kills are SIGKILLs from here after a seeded random delay: half anywhere in a run,
// half in its last quarter, where the clear and the quit's writes are.
//
// A longer run (any count and seed):
//   BH_KILL_TEST_RANDOM=500 BH_KILL_TEST_SEED=7 build/tests/test_storage
//   --gtest_filter='ClearKillTest.*'
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "GameProcess.h"
#include "SaveFaults.h"
#include "StorageTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

namespace stdfs = std::filesystem;

// A stage the bot clears with its default seed, in three-star mode.
constexpr int kStage = 3;

enum class SaveState { BeforeTheClear, Cleared, HalfStored };

struct Inspection {
    bool intact = false;
    SaveState state = SaveState::HalfStored;
    std::string detail;
};

bool HasAsideFile(const std::string& folder) {
    for (const std::string& name : fs::ListDirectory(folder)) {
        if (name.find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// Opens what the killed game left, the way the game does at its next start, and says which
// state it holds. Works on a copy so that the restart after it meets the files as they were.
Inspection Inspect(const std::string& dataDir, const std::string& scratch) {
    Inspection result;
    stdfs::create_directories(scratch);
    for (const char* name : {"save.db", "save.db-wal", "save.db-journal"}) {
        const stdfs::path from = stdfs::path(dataDir) / name;
        if (stdfs::exists(from)) stdfs::copy_file(from, stdfs::path(scratch) / name);
    }
    const std::string path = scratch + "/save.db";
    bool hasStage = false, hasStars = false;
    int stage = 0, stars = 0;
    {
        test::LevelCapture log;
        auto store = KeyValueStore::Open(path);
        if (store->IsInMemory() || !log.At(LogLevel::Error).empty() || HasAsideFile(scratch)) {
            result.detail = "the save did not open as it was";
            return result;
        }
        hasStage = store->HasKey("Stage");
        stage = store->GetInt("Stage", 0);
        hasStars = store->HasKey("Star_" + std::to_string(kStage));
        stars = store->GetInt("Star_" + std::to_string(kStage), 0);
    }
    const std::string verdict = IntegrityCheck(path);
    if (verdict != "ok") {
        result.detail = "integrity check: " + verdict;
        return result;
    }
    result.intact = true;
    if (!hasStars && (!hasStage || stage == kStage)) {
        result.state = SaveState::BeforeTheClear;
    } else if (hasStars && stars >= 1 && stars <= 3 && hasStage && stage == kStage + 1) {
        result.state = SaveState::Cleared;
    } else {
        result.state = SaveState::HalfStored;
        result.detail = "Stage " + (hasStage ? std::to_string(stage) : std::string("missing")) +
                        ", Star_" + std::to_string(kStage) + " " +
                        (hasStars ? std::to_string(stars) : std::string("missing"));
    }
    return result;
}

long EnvironmentNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

struct Figures {
    int exactKills = 0;
    int randomKills = 0;
    int randomRanToTheEnd = 0;
    int intact = 0;
    int halfStored = 0;
    int before = 0;
    int cleared = 0;
    int restartsSaved = 0;
};

class ClearKillTest : public ::testing::Test {
protected:
    // One trial: a fresh data folder, a run that may be killed, the inspection, the restart.
    // Answers whether the run was killed.
    bool Trial(const std::string& name, const test::GameRunOptions& killing) {
        const std::string dataDir = dir_.File(name);
        test::GameRunOptions run = killing;
        run.args = test::AutoplayArgs(kStage, dataDir);
        const test::GameRun killed = test::RunGame(run);
        EXPECT_TRUE(killed.started) << name;
        EXPECT_FALSE(killed.timedOut) << name;
        if (!killed.killed) {
            EXPECT_EQ(killed.exitCode, 0) << name << "\n" << killed.err;
            return false;
        }
        const Inspection seen = Inspect(dataDir, dir_.File(name + "-inspected"));
        EXPECT_TRUE(seen.intact) << name << ": " << seen.detail;
        if (seen.intact) {
            ++figures_.intact;
            if (seen.state == SaveState::HalfStored) {
                ++figures_.halfStored;
                ADD_FAILURE() << name << ": half a clear was stored (" << seen.detail << ")";
            }
            figures_.before += seen.state == SaveState::BeforeTheClear;
            figures_.cleared += seen.state == SaveState::Cleared;
        }

        // The next start of the game on the same folder plays and keeps its clear.
        test::GameRunOptions again;
        again.args = test::AutoplayArgs(kStage, dataDir);
        const test::GameRun restart = test::RunGame(again);
        const std::string line = test::ResultLine(restart);
        EXPECT_EQ(restart.exitCode, 0) << name << "\n" << restart.err;
        EXPECT_NE(line.find("\"result\":\"clear\",\"saved\":true"), std::string::npos)
            << name << ": " << line;
        EXPECT_FALSE(HasAsideFile(dataDir)) << name;
        figures_.restartsSaved += line.find("\"saved\":true") != std::string::npos;
        return true;
    }

    test::TempDir dir_;
    Figures figures_;
};

TEST_F(ClearKillTest, EveryKillLeavesTheSaveWholeAndTheClearAllOrNothing) {
    // Runs untouched: that they clear and save, and how long the fastest takes (the first is
    // slowed by cold caches), so that random moments fall inside a run.
    double runSeconds = 0;
    for (int i = 0; i < 3; ++i) {
        test::GameRunOptions plain;
        plain.args = test::AutoplayArgs(kStage, dir_.File("plain-" + std::to_string(i)));
        const test::GameRun reference = test::RunGame(plain);
        ASSERT_EQ(reference.exitCode, 0) << reference.err;
        ASSERT_NE(test::ResultLine(reference).find("\"result\":\"clear\",\"saved\":true"),
                  std::string::npos)
            << test::ResultLine(reference);
        runSeconds = i == 0 ? reference.seconds : std::min(runSeconds, reference.seconds);
    }

    // Every write, killed right before it starts and right after it returns.
    int writes = 0;
    for (const char* point : {"before", "after"}) {
        for (int k = 1;; ++k) {
            test::GameRunOptions options;
            const std::string at = std::string(point) + ":" + std::to_string(k);
            options.env = {{"BH_KILL_AT_WRITE", at}};
            if (!Trial(std::string("exact-") + point + "-" + std::to_string(k), options)) break;
            ++figures_.exactKills;
            writes = std::max(writes, k);
            ASSERT_LT(k, 100) << "the write hook never let the run end";
        }
    }
    // At least the stage the bot stores before it plays and the clear.
    EXPECT_GE(writes, 2);

    const long randomKills = EnvironmentNumber("BH_KILL_TEST_RANDOM", 24);
    std::mt19937 random(static_cast<unsigned>(EnvironmentNumber("BH_KILL_TEST_SEED", 1)));
    // The measured time ends a few milliseconds after the game's last write (process exit and
    // our wait), so moments stop short of it.
    const double runMicros = runSeconds * 1e6;
    for (long i = 0; i < randomKills; ++i) {
        const double from = i % 2 == 0 ? 0.0 : 0.75 * runMicros;
        std::uniform_real_distribution<double> moment(from, 0.95 * runMicros);
        test::GameRunOptions options;
        options.killAfter = std::chrono::microseconds(static_cast<long>(moment(random)));
        if (Trial("random-" + std::to_string(i), options)) {
            ++figures_.randomKills;
        } else {
            ++figures_.randomRanToTheEnd;
        }
    }

    const int kills = figures_.exactKills + figures_.randomKills;
    std::printf(
        "kill test: %d exact kills (%d writes, before and after each), %d random kills "
        "(%d random runs ended first), %d intact stores, %d half-stored clears; "
        "%d kills before the clear was stored, %d after; %d restarts cleared and saved\n",
        figures_.exactKills, writes, figures_.randomKills, figures_.randomRanToTheEnd,
        figures_.intact, figures_.halfStored, figures_.before, figures_.cleared,
        figures_.restartsSaved);
    RecordProperty("kills", kills);
    RecordProperty("intact", figures_.intact);
    RecordProperty("half_stored", figures_.halfStored);
    EXPECT_EQ(figures_.intact, kills);
    EXPECT_EQ(figures_.halfStored, 0);
    EXPECT_EQ(figures_.restartsSaved, kills);
    // The exact kills reach both sides of the clear, or they tested nothing.
    EXPECT_GT(figures_.before, 0);
    EXPECT_GT(figures_.cleared, 0);
}

}  // namespace
}  // namespace bh
