// The game itself on saves a player could end up with: a save path that is no file, values
// another program wrote, a save another copy of the game holds, two copies started at once.
// Every case: the game starts and ends by itself (no hang), says what it found, plays on from
// the progress it could read and loses nothing it could have kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SaveFaults.h"
#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

namespace stdfs = std::filesystem;

// Rows as another program (or a hand with sqlite3) would leave them: `sql` values.
void WriteRows(const std::string& dataDir,
               const std::vector<std::pair<std::string, std::string>>& rows) {
    const std::string path = dataDir + "/save.db";
    KeyValueStore::Open(path).reset();  // the game's table
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const auto& [key, typeAndValue] : rows) {
        const std::string sql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES('" + key +
                                "', " + typeAndValue + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
}

long long Field(const std::string& line, const std::string& key) {
    return test::JsonNumber(line, key, INT_MIN);
}

std::string StoredRow(const std::string& dataDir, const std::string& key) {
    return test::QuotedRow(dataDir + "/save.db", key);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& dataDir)> damage;
    int stages;            // campaign length
    const char* said;      // in the game's log
    const char* playedAs;  // in the first line, "" when any
    // Looks at the lines and the save afterwards.
    std::function<void(const std::vector<std::string>& lines, const std::string& dataDir)> check;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedSaveTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSaveTest, PlaysOnSaysWhatItFoundAndLosesNothing) {
    const DamageCase& c = GetParam();
    test::TempDir dir;
    c.damage(dir.Path());
    test::GameRunOptions options;
    options.args = test::CampaignArgs(c.stages, dir.Path());
    options.limit = std::chrono::seconds(60);
    const test::GameRun run = test::RunGame(options);
    ASSERT_FALSE(run.timedOut) << "the game hung";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    const std::vector<std::string> lines = test::JsonLines(run);
    ASSERT_EQ(lines.size(), static_cast<size_t>(c.stages) + 1) << run.out;
    EXPECT_NE(lines[0].find(c.playedAs), std::string::npos) << lines[0];
    for (const std::string& line : lines) EXPECT_GE(Field(line, "stored_gems"), 0) << line;
    c.check(lines, dir.Path());
}

constexpr const char* kSaved = "\"saved\":true";
constexpr const char* kNotSaved = "\"saved\":false";

INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveTest,
    ::testing::Values(
        DamageCase{
            "FifoForTheSave",
            [](const std::string& d) { ASSERT_EQ(mkfifo((d + "/save.db").c_str(), 0644), 0); }, 1,
            "save.db is a FIFO", kNotSaved,
            [](const std::vector<std::string>&, const std::string& d) {
                EXPECT_TRUE(stdfs::is_fifo(d + "/save.db"));
            }},
        DamageCase{"SymlinkToADevice",
                   [](const std::string& d) { stdfs::create_symlink("/dev/zero", d + "/save.db"); },
                   1, "save.db is a device", kNotSaved,
                   [](const std::vector<std::string>&, const std::string& d) {
                       EXPECT_TRUE(stdfs::is_symlink(d + "/save.db"));
                   }},
        DamageCase{"StageZero",
                   [](const std::string& d) {
                       WriteRows(d, {{"Stage", "1, 0"}});
                   },
                   1, "\"Stage\" holds 0, outside 1..2147483647; read as 1", "\"stage\":1,",
                   [](const std::vector<std::string>& lines, const std::string& d) {
                       EXPECT_NE(lines[0].find(kSaved), std::string::npos);
                       EXPECT_EQ(StoredRow(d, "Stage"), "2");
                   }},
        DamageCase{"StageNegative",
                   [](const std::string& d) {
                       WriteRows(d, {{"Stage", "1, -7"}});
                   },
                   1, "\"Stage\" holds -7", "\"stage\":1,",
                   [](const std::vector<std::string>&, const std::string& d) {
                       EXPECT_EQ(StoredRow(d, "Stage"), "2");
                   }},
        // Once every start exited ("no stage record"), and a clear wrapped it negative.
        DamageCase{"TheLastStage",
                   [](const std::string& d) {
                       WriteRows(d, {{"Stage", "1, 2147483647"}});
                   },
                   1, "stored stage 2147483647", "\"stage\":2147483647,",
                   [](const std::vector<std::string>& lines, const std::string& d) {
                       EXPECT_EQ(Field(lines[0], "stored_stage"), INT_MAX);
                       EXPECT_EQ(StoredRow(d, "Stage"), "2147483647");
                   }},
        // Two clears onto a full purse once wrapped to -2147483643.
        DamageCase{"AFullPurse",
                   [](const std::string& d) {
                       WriteRows(d, {{"Stage", "1, 10"}, {"GemCount", "1, 2147483647"}});
                   },
                   2, "stored stage 10", "\"stage\":10,",
                   [](const std::vector<std::string>& lines, const std::string&) {
                       for (size_t i = 0; i + 1 < lines.size(); ++i)
                           EXPECT_GE(Field(lines[i], "stored_gems"), INT_MAX - 1000) << lines[i];
                   }},
        // Read as the most an int holds; the shop's purchase then stores a plain number.
        DamageCase{"SixtyFourBitGems",
                   [](const std::string& d) {
                       WriteRows(d, {{"GemCount", "1, 5000000000"}});
                   },
                   1,
                   "\"GemCount\" holds 5000000000, beyond what a 32-bit whole number holds; read "
                   "as 2147483647",
                   "\"offer\":\"shop\"",
                   [](const std::vector<std::string>& lines, const std::string& d) {
                       ASSERT_GT(Field(lines[0], "bought"), 0) << lines[0];
                       const long long left = Field(lines[0], "stored_gems");
                       EXPECT_GT(left, INT_MAX - 1000);
                       EXPECT_EQ(StoredRow(d, "GemCount"), std::to_string(left));
                   }},
        DamageCase{"GemsAsText",
                   [](const std::string& d) {
                       WriteRows(d, {{"GemCount", "3, '50'"}});
                   },
                   1, "\"GemCount\" holds the text \"50\"; read as 50", "\"offer\":\"shop\"",
                   [](const std::vector<std::string>& lines, const std::string& d) {
                       // The cheapest ball (30) bought from the 50 read.
                       EXPECT_EQ(Field(lines[0], "bought"), 2) << lines[0];
                       EXPECT_EQ(Field(lines[0], "stored_gems"), 20);
                       EXPECT_EQ(StoredRow(d, "GemCount"), "20");
                   }},
        DamageCase{"GemsAsWords",
                   [](const std::string& d) {
                       WriteRows(d, {{"GemCount", "1, 'abc'"}});
                   },
                   1, "\"GemCount\" holds the text \"abc\", not a whole number; read as 0", "",
                   [](const std::vector<std::string>& lines, const std::string&) {
                       EXPECT_EQ(Field(lines[0], "bought"), 0) << lines[0];
                   }},
        DamageCase{"NegativeGems",
                   [](const std::string& d) {
                       WriteRows(d, {{"GemCount", "1, -50"}});
                   },
                   1, "\"GemCount\" holds -50, outside 0..2147483647; read as 0", "",
                   [](const std::vector<std::string>& lines, const std::string&) {
                       EXPECT_EQ(Field(lines[0], "stored_gems"), 0) << lines[0];
                   }},
        // Worn but never owned: the plain look, until the shop's visit stores the repair.
        DamageCase{"UnownedBallWorn",
                   [](const std::string& d) {
                       WriteRows(d, {{"BallSelect", "1, 7"}});
                   },
                   1, "\"BallSelect\" holds 7, an item that is not owned; item 1 is worn instead",
                   "\"offer\":\"shop\"",
                   [](const std::vector<std::string>& lines, const std::string& d) {
                       EXPECT_NE(StoredRow(d, "BallSelect"), "7");
                       EXPECT_NE(Field(lines[0], "ball_select"), 7);
                   }},
        // The stars of a stage read within 0..3; the clear then stores what was earned.
        DamageCase{"TooManyStars",
                   [](const std::string& d) {
                       WriteRows(d, {{"Stage", "1, 5"}, {"Star_5", "1, 7"}});
                   },
                   1, "stored stage 5", "\"stage\":5,",
                   [](const std::vector<std::string>& lines, const std::string& d) {
                       const long long stars = Field(lines[0], "stored_stars");
                       EXPECT_GE(stars, 1);
                       EXPECT_LE(stars, 3);
                       EXPECT_EQ(StoredRow(d, "Star_5"), std::to_string(stars));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Another copy of the game holds the save for its whole run. This one waits for it a while,
// then plays on from the progress that copy has stored, saves nothing, says so, and the other
// copy's save is exactly as that copy left it.
TEST(DamagedSaveLockTest, ASaveHeldByAnotherCopyIsPlayedFromItsProgress) {
    test::TempDir dir;
    auto holder = KeyValueStore::Open(dir.File("save.db"));
    ASSERT_FALSE(holder->IsStandIn());
    ASSERT_TRUE(holder->SetInt("Stage", 4));
    ASSERT_TRUE(holder->SetInt("GemCount", 33));

    test::GameRunOptions options;
    options.args = test::CampaignArgs(1, dir.Path());
    const test::GameRun run = test::RunGame(options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("is in use by another copy of the game"), std::string::npos) << run.err;
    const std::vector<std::string> lines = test::JsonLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_NE(lines[0].find("\"stage\":4,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(kNotSaved), std::string::npos) << lines[0];
    // Played on with the stored purse: the shop offer bought the 30-gem ball from its 33.
    EXPECT_EQ(Field(lines[0], "bought"), 2) << lines[0];
    EXPECT_EQ(Field(lines[0], "stored_gems"), 3) << lines[0];

    EXPECT_EQ(holder->GetInt("Stage", 0), 4);
    EXPECT_EQ(holder->GetInt("GemCount", 0), 33);
    ASSERT_TRUE(holder->SetInt("Stage", 5)) << "the holder still writes its save";
}

// Two copies started at the same moment on one save: one of them keeps the save and all its
// clears; the other waits, and either gets the save when the first has quit or plays from
// the stored progress without saving. Never do both lose their clears.
TEST(DamagedSaveLockTest, TwoCopiesStartedTogetherNeverBothLoseTheirClears) {
    constexpr int kStages = 3;
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempDir dir;
        test::GameRunOptions options;
        options.args = test::CampaignArgs(kStages, dir.Path());
        auto first = std::async(std::launch::async, [&options] { return test::RunGame(options); });
        auto second = std::async(std::launch::async, [&options] { return test::RunGame(options); });
        int savingCopies = 0;
        for (const test::GameRun& run : {first.get(), second.get()}) {
            ASSERT_FALSE(run.timedOut);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const std::vector<std::string> lines = test::JsonLines(run);
            ASSERT_EQ(lines.size(), static_cast<size_t>(kStages) + 1) << run.out;
            int saved = 0;
            for (int i = 0; i < kStages; ++i) saved += lines[i].find(kSaved) != std::string::npos;
            // A copy saves all of its clears or, when it plays a read copy, none.
            EXPECT_TRUE(saved == 0 || saved == kStages) << run.out;
            if (saved == kStages) ++savingCopies;
            if (saved == 0) {
                EXPECT_NE(run.err.find("in use by another copy of the game"), std::string::npos)
                    << run.err;
            }
        }
        EXPECT_GE(savingCopies, 1);
        auto store = KeyValueStore::Open(dir.File("save.db"));
        EXPECT_EQ(store->GetInt("Stage", 1), 1 + kStages * savingCopies);
    }
}

}  // namespace
}  // namespace bh
