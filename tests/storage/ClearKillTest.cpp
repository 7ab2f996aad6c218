// The game is killed (SIGKILL: no destructor, no close, no checkpoint) at every write of a
// stage clear and at random moments of a bot run, then started again on the same data
// folder. Every time the save must open as it is (nothing moved aside, SQLite's integrity
// check ok) and hold either the progress from before the clear or all of the clear: never
// "Stage" advanced without its "Star_n", never the stars without "Stage".
//
// The exact kills use the store's test hook BH_KILL_AT_WRITE=before:K / after:K (see
// engine/storage/SaveTestHooks.h), K = 1, 2, ... until a run has fewer writes than K. The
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
#include <map>
#include <optional>
#include <random>
#include <set>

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

// ---- A campaign with the reward panel's offers and the shop.

// The player's books as the save holds them: "Stage", the stars, the gems, the skins owned
// and worn. Ball 1 and background 1 (granted when the shop first starts) and the keys that are
// no part of the books ("PlayStageNum", the developer display) are left out; a missing key
// reads as its default.
using Books = std::map<std::string, long long>;

std::string Describe(const Books& books) {
    std::string text;
    for (const auto& [key, value] : books) text += key + "=" + std::to_string(value) + " ";
    return text;
}

bool IsBooksKey(const std::string& key) {
    if (key == "Stage" || key == "GemCount" || key == "BallSelect" || key == "BGSelect")
        return true;
    if (key.rfind("Star_", 0) == 0) return true;
    for (const char* prefix : {"BallState_", "BGState_"}) {
        const std::string p = prefix;
        if (key.rfind(p, 0) == 0) return key != p + "1";
    }
    return false;
}

void Normalise(Books& books) {
    for (const char* key : {"BallSelect", "BGSelect"})
        if (books.count(key) && books[key] == 1) books.erase(key);
    if (books.count("GemCount") && books["GemCount"] == 0) books.erase("GemCount");
    for (auto it = books.begin(); it != books.end();)
        it = it->first.find("State_") != std::string::npos && it->second == 0 ? books.erase(it)
                                                                              : std::next(it);
}

// Opens a copy of what the killed game left as the game would (nothing moved aside, no
// error), checks the file's integrity and reads the books; nullopt with `why` when the store
// did not hold.
std::optional<Books> ReadBooks(const std::string& dataDir, const std::string& scratch,
                               std::string& why) {
    stdfs::create_directories(scratch);
    for (const char* name : {"save.db", "save.db-wal", "save.db-journal"}) {
        const stdfs::path from = stdfs::path(dataDir) / name;
        if (stdfs::exists(from)) stdfs::copy_file(from, stdfs::path(scratch) / name);
    }
    const std::string path = scratch + "/save.db";
    {
        test::LevelCapture log;
        auto store = KeyValueStore::Open(path);
        if (store->IsInMemory() || !log.At(LogLevel::Error).empty() || HasAsideFile(scratch)) {
            why = "the save did not open as it was";
            return std::nullopt;
        }
    }
    if (const std::string verdict = IntegrityCheck(path); verdict != "ok") {
        why = "integrity check: " + verdict;
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    Books books;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE type = 1", -1, &rows,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
                if (IsBooksKey(key)) books[key] = sqlite3_column_int64(rows, 1);
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    Normalise(books);
    return books;
}

// The whole steps of a campaign, read from its lines: after each stage's clear ("Stage", its
// stars and its gems), then after what its offer brought (the multiplier's rest, the chest's
// gems or ball, the random ball, the shop's purchase). A kill may leave any of these, and
// nothing else.
std::vector<Books> WholeSteps(const Books& start, const std::vector<std::string>& lines,
                              std::string& problem) {
    std::vector<Books> steps{start};
    Books books = start;
    for (const std::string& line : lines) {
        if (line.find("\"campaign\":") != std::string::npos) continue;
        const long long stage = test::JsonNumber(line, "stage");
        const long long gems = test::JsonNumber(line, "gems");
        const long long reward = test::JsonNumber(line, "reward_gems");
        const long long ball = test::JsonNumber(line, "reward_ball");
        const long long bought = test::JsonNumber(line, "bought");
        books["Stage"] = test::JsonNumber(line, "stored_stage");
        books["Star_" + std::to_string(stage)] = test::JsonNumber(line, "stored_stars");
        books["GemCount"] += gems;
        Normalise(books);
        steps.push_back(books);
        const bool multiplier = line.find("\"offer\":\"gems_x") != std::string::npos &&
                                line.find("\"video_failed\":false") != std::string::npos;
        // The multiplier's m x g stands in for the plain g the clear stored.
        if (multiplier) books["GemCount"] += reward - gems;
        if (!multiplier && reward > 0) books["GemCount"] += reward;
        if (ball > 0) books["BallState_" + std::to_string(ball)] = 1;
        if (bought > 0) {
            books["GemCount"] = test::JsonNumber(line, "stored_gems");
            books["BallState_" + std::to_string(bought)] = 1;
            books["BallSelect"] = bought;
        }
        Normalise(books);
        if (books != steps.back()) steps.push_back(books);
        const long long stored = test::JsonNumber(line, "stored_gems");
        if (books.count("GemCount") ? books["GemCount"] != stored : stored != 0)
            problem += "stage " + std::to_string(stage) + ": the steps add up to " +
                       Describe(books) + "but the line stored " + std::to_string(stored) +
                       " gems; ";
    }
    return steps;
}

class CampaignKillTest : public ::testing::Test {
protected:
    // Stage 13 on 40 gems: six stages bring the multiplier, a purchase, the chest's gems, the
    // random ball, a second purchase and the chest's ball (the rotation starts with every
    // start of the game).
    static constexpr int kStart = 13;
    static constexpr int kStartGems = 40;
    static constexpr int kStages = 6;

    void Prepare(const std::string& dataDir) {
        stdfs::create_directories(dataDir);
        auto store = KeyValueStore::Open(dataDir + "/save.db");
        ASSERT_FALSE(store->IsStandIn());
        ASSERT_TRUE(store->Commit(
            KeyValueStore::Batch().SetInt("Stage", kStart).SetInt("GemCount", kStartGems)));
    }

    test::TempDir dir_;
};

TEST_F(CampaignKillTest, AKillAfterAnyWriteLeavesOnlyWholeSteps) {
    // The campaign untouched: its lines give the whole steps.
    const std::string plainDir = dir_.File("plain");
    Prepare(plainDir);
    test::GameRunOptions plain;
    plain.args = test::CampaignArgs(kStages, plainDir);
    const test::GameRun reference = test::RunGame(plain);
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    const std::vector<std::string> lines = test::JsonLines(reference);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kStages) + 1) << reference.out;
    for (const char* offer : {"gems_x", "chest", "skin", "shop"})
        ASSERT_NE(reference.out.find("\"offer\":\"" + std::string(offer)), std::string::npos)
            << "the campaign no longer reaches the " << offer << " offer:\n"
            << reference.out;
    ASSERT_NE(reference.out.find("\"bought\":2"), std::string::npos) << reference.out;
    std::string problem;
    const std::vector<Books> steps =
        WholeSteps({{"Stage", kStart}, {"GemCount", kStartGems}}, lines, problem);
    ASSERT_TRUE(problem.empty()) << problem;

    int writes = 0, kills = 0, inconsistent = 0, restartsSaved = 0;
    size_t lastStep = 0;
    std::set<size_t> statesSeen;
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 200) << "the write hook never let the run end";
        const std::string name = "after-" + std::to_string(k);
        const std::string dataDir = dir_.File(name);
        Prepare(dataDir);
        test::GameRunOptions killing;
        killing.args = test::CampaignArgs(kStages, dataDir);
        killing.env = {{"BH_KILL_AT_WRITE", "after:" + std::to_string(k)}};
        const test::GameRun killed = test::RunGame(killing);
        ASSERT_FALSE(killed.timedOut) << name;
        if (!killed.killed) {
            // Fewer writes than k: the run is the reference's, to the letter.
            EXPECT_EQ(killed.exitCode, 0) << killed.err;
            EXPECT_EQ(test::JsonLines(killed), lines) << "the campaign is not deterministic";
            break;
        }
        writes = k;
        ++kills;
        std::string why;
        const std::optional<Books> books = ReadBooks(dataDir, dir_.File(name + "-seen"), why);
        EXPECT_TRUE(books) << name << ": " << why;
        if (!books) continue;
        const auto at = std::find(steps.begin(), steps.end(), *books);
        if (at == steps.end()) {
            ++inconsistent;
            ADD_FAILURE() << name << ": not a whole step: " << Describe(*books);
            continue;
        }
        const size_t step = static_cast<size_t>(at - steps.begin());
        EXPECT_GE(step, lastStep) << name << ": the books went back a step";
        lastStep = std::max(lastStep, step);
        statesSeen.insert(step);

        // The next start plays on from there and saves.
        test::GameRunOptions again;
        again.args = test::CampaignArgs(1, dataDir);
        const test::GameRun restart = test::RunGame(again);
        EXPECT_EQ(restart.exitCode, 0) << name << "\n" << restart.err;
        const bool saved = test::ResultLine(restart).find("\"campaign\":1") != std::string::npos &&
                           restart.out.find("\"saved\":true") != std::string::npos;
        EXPECT_TRUE(saved) << name << ": " << restart.out;
        restartsSaved += saved;
    }
    std::printf(
        "campaign kill test: %d stages from stage %d, %d writes, a kill after each: %d kills, "
        "%zu whole steps in the campaign, %zu of them left by a kill, %d inconsistent states; "
        "%d restarts played on and saved\n",
        kStages, kStart, writes, kills, steps.size(), statesSeen.size(), inconsistent,
        restartsSaved);
    RecordProperty("writes", writes);
    RecordProperty("inconsistent", inconsistent);
    EXPECT_EQ(inconsistent, 0);
    EXPECT_EQ(restartsSaved, kills);
    // The kills reach the end of the campaign, or they tested nothing.
    EXPECT_EQ(lastStep, steps.size() - 1);
}

}  // namespace
}  // namespace bh
