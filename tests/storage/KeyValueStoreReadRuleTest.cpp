// The save's read rule for whole numbers the game relies on (GetIntInRange): rows written by
// hand or by another program (a 64-bit number, a text, a decimal number, NULL, bytes) are
// read by the stated rule, clamped into the key's range, and said once per key; nothing is
// written until the game writes the key itself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>

#include "SaveFaults.h"
#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

// Writes one row as another program would, bypassing the store's setters.
void WriteRow(const std::string& path, const std::string& type, const std::string& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES('GemCount', " +
                            type + ", " + value + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

struct ReadCase {
    const char* name;
    const char* type;   // the row's type column
    const char* value;  // an SQL literal
    int min, max;
    int read;
    const char* said;  // in the one warning; nullptr: no warning
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadRuleTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRuleTest, ReadsByTheRuleAndSaysSoOnce) {
    const ReadCase& c = GetParam();
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    KeyValueStore::Open(path).reset();  // the table
    WriteRow(path, c.type, c.value);
    const std::string before = test::QuotedRow(path, "GemCount");

    auto store = KeyValueStore::Open(path);
    ASSERT_FALSE(store->IsStandIn());
    test::LevelCapture log;
    EXPECT_EQ(store->GetIntInRange("GemCount", 0, c.min, c.max), c.read);
    EXPECT_EQ(store->GetIntInRange("GemCount", 0, c.min, c.max), c.read);
    const std::vector<std::string> warnings = log.At(LogLevel::Warning);
    if (!c.said) {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
        ASSERT_EQ(warnings.size(), 1u) << "one warning per key, not one per read";
        EXPECT_NE(warnings[0].find("\"GemCount\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("read as " + std::to_string(c.read)), std::string::npos)
            << warnings[0];
    }
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
    // Reading repairs nothing on its own: the row is as it was until the game writes it.
    store.reset();
    EXPECT_EQ(test::QuotedRow(path, "GemCount"), before);
}

constexpr int kMost = INT_MAX;

INSTANTIATE_TEST_SUITE_P(
    Stored, ReadRuleTest,
    ::testing::Values(
        ReadCase{"PlainInt", "1", "120", 0, kMost, 120, nullptr},
        ReadCase{"Negative", "1", "-50", 0, kMost, 0, "-50, outside 0..2147483647"},
        ReadCase{"AboveTheRange", "1", "7", 0, 3, 3, "7, outside 0..3"},
        ReadCase{"LowestInt", "1", "-2147483648", 0, 3, 0, "outside 0..3"},
        ReadCase{"SixtyFourBit", "1", "5000000000", 0, kMost, kMost,
                 "5000000000, beyond what a 32-bit whole number holds"},
        ReadCase{"NegativeSixtyFourBit", "1", "-5000000000", INT_MIN, kMost, INT_MIN,
                 "-5000000000, beyond"},
        ReadCase{"TextOfANumber", "3", "'50'", 0, kMost, 50, "the text \"50\""},
        ReadCase{"TextWithSpaces", "1", "' 42 '", 0, kMost, 42, "the text \" 42 \""},
        ReadCase{"TextBeyondTheRange", "3", "'-9'", 0, kMost, 0, "the text \"-9\""},
        ReadCase{"TextOfAHugeNumber", "3", "'99999999999999999999999'", 0, kMost, kMost,
                 "the text"},
        ReadCase{"TextNotANumber", "1", "'abc'", 0, kMost, 0, "\"abc\", not a whole number"},
        ReadCase{"TextHalfANumber", "3", "'12abc'", 0, kMost, 0, "not a whole number"},
        ReadCase{"EmptyText", "3", "''", 0, kMost, 0, "not a whole number"},
        ReadCase{"DecimalNumber", "2", "37.9", 0, kMost, 37, "the decimal number 37.9"},
        ReadCase{"HugeDecimal", "2", "1e300", 0, kMost, kMost, "the decimal number"},
        ReadCase{"Null", "2", "NULL", 0, kMost, 0, "no value"},
        ReadCase{"Bytes", "1", "x'00ff'", 0, kMost, 0, "bytes, not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The store forgets nothing it was told: a key the game writes after the repair reads as
// written, without a word.
TEST(ReadRuleWriteTest, TheNextWriteStoresThePlainValue) {
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    KeyValueStore::Open(path).reset();
    WriteRow(path, "1", "5000000000");
    auto store = KeyValueStore::Open(path);
    test::LevelCapture log;
    EXPECT_EQ(store->GetIntInRange("GemCount", 0, 0, kMost), kMost);
    ASSERT_TRUE(store->SetInt("GemCount", kMost));
    store.reset();
    store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetIntInRange("GemCount", 0, 0, kMost), kMost);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    // A missing key is the caller's default, quietly.
    EXPECT_EQ(store->GetIntInRange("Stage", 1, 1, kMost), 1);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace bh
