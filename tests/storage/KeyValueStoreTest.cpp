/*
 * Exercises the everyday contract of KeyValueStore: typed reads and writes, defaults, deletes, odd
 * keys and commit notices. Each fixture test gets its own save file in a scratch folder and an
 * open store on it. Tests that ask what lasts write through the store, close and reopen it, then
 * read back, so an answer cannot come from state held by the first store object. One test goes
 * past the store and reads the kv table through SQLite, and the last one needs no file at all.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "StorageTestSupport.h"

namespace bh {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use store_
        // without checking that it opened on disk.
        ASSERT_FALSE(dir_.Path().empty());
        path_ = dir_.File("save.db");
        store_ = KeyValueStore::Open(path_);
        ASSERT_FALSE(store_->IsInMemory());
    }

    // Closes the store and opens the file again, so a check sees what is on disk.
    void Reopen() {
        store_.reset();
        store_ = KeyValueStore::Open(path_);
        ASSERT_FALSE(store_->IsInMemory());
    }

    // Members are destroyed in reverse order, so store_ closes its file before the scratch folder
    // object goes away. Keep dir_ first.
    test::TempDir dir_;
    std::string path_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_F(KeyValueStoreTest, FreshStoreReadsEveryDefaultAndLogsNoError) {
    // The capture starts before the open, so errors logged while a new file is being created count
    // too.
    test::LogCapture log;
    store_.reset();
    store_ = KeyValueStore::Open(dir_.File("fresh.db"));
    EXPECT_EQ(store_->GetInt("Stage", 1), 1);
    EXPECT_EQ(store_->GetInt("GemCount", 0), 0);
    EXPECT_EQ(store_->GetFloat("CMFov", 60.5f), 60.5f);
    EXPECT_EQ(store_->GetString("HexBGColor", "#00FF00"), "#00FF00");
    EXPECT_FALSE(store_->HasKey("Stage"));
    EXPECT_TRUE(log.Errors().empty());
}

enum class Kind { Int, Float, String };

// One row per stored kind; name becomes the last part of the test's name.
struct MismatchCase {
    const char* name;
    Kind stored;
};

class KeyValueStoreTypeTest : public KeyValueStoreTest,
                              public ::testing::WithParamInterface<MismatchCase> {};

// Each kind of value is written and then read back as all three kinds: only the kind it
// was written as gives the value; the other two give the caller's default.
TEST_P(KeyValueStoreTypeTest, ReadOfAnotherTypeGivesTheDefault) {
    const Kind stored = GetParam().stored;
    switch (stored) {
        case Kind::Int:
            ASSERT_TRUE(store_->SetInt("k", 42));
            break;
        case Kind::Float:
            ASSERT_TRUE(store_->SetFloat("k", 2.5f));
            break;
        case Kind::String:
            // The text looks like a number on purpose: GetInt must still give -7, not a converted
            // 42.
            ASSERT_TRUE(store_->SetString("k", "42"));
            break;
    }
    // The first pass asks the store that did the write, the second asks one reopened from the
    // file, so the kind must be kept on disk as well as the value.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(store_->HasKey("k"));
        EXPECT_EQ(store_->GetInt("k", -7), stored == Kind::Int ? 42 : -7);
        EXPECT_EQ(store_->GetFloat("k", -7.0f), stored == Kind::Float ? 2.5f : -7.0f);
        EXPECT_EQ(store_->GetString("k", "def"), stored == Kind::String ? "42" : "def");
        Reopen();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyValueStoreTypeTest,
                         ::testing::Values(MismatchCase{"Int", Kind::Int},
                                           MismatchCase{"Float", Kind::Float},
                                           MismatchCase{"String", Kind::String}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, OverwriteWithAnotherTypeReplacesTheValue) {
    // One key goes from int to string to float. After each change the previous kind must read as
    // the default, which shows that the new value replaced the old one rather than being kept
    // beside it.
    ASSERT_TRUE(store_->SetInt("HexBGColor", 5));
    ASSERT_TRUE(store_->SetString("HexBGColor", "#FF0000"));
    Reopen();
    EXPECT_EQ(store_->GetInt("HexBGColor", -1), -1);
    EXPECT_EQ(store_->GetString("HexBGColor", ""), "#FF0000");

    ASSERT_TRUE(store_->SetFloat("HexBGColor", 0.25f));
    EXPECT_EQ(store_->GetString("HexBGColor", "gone"), "gone");
    EXPECT_EQ(store_->GetFloat("HexBGColor", 0.0f), 0.25f);
}

// Builds keys such as "f3" from 'f' and 3. The prefix keeps ints, floats and strings with the same
// index apart in one store.
std::string Key(char prefix, size_t index) {
    std::string key(1, prefix);
    key += std::to_string(index);
    return key;
}

TEST_F(KeyValueStoreTest, ExtremeValuesComeBackExactly) {
    const int ints[] = {0, -1, 1, INT_MIN, INT_MAX};
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The explicit length 10 counts the nul (3 + 1 + 6); built from the bare literal, the string
    // would end after "nul".
    const std::string strings[] = {"", std::string("nul\0inside", 10), "\xff\xfe not utf-8 \xc3",
                                   "line\nbreak\ttab", std::string(100000, 'x')};
    // The results of these writes are not checked here. A lost write shows up in the reads below,
    // because the defaults passed there (12345 and "default") are not among the stored values.
    for (size_t i = 0; i < std::size(ints); ++i) store_->SetInt(Key('i', i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        store_->SetFloat(Key('f', i), floats[i]);
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        store_->SetString(Key('s', i), strings[i]);
    }
    Reopen();
    for (size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(store_->GetInt(Key('i', i), 12345), ints[i]) << i;
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float back = store_->GetFloat(Key('f', i), 12345.0f);
        // NaN never compares equal to itself and needs its own check; only being NaN is required,
        // not the same bits.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back)) << i;
        } else {
            // Bit for bit, so -0 keeps its sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << i;
        }
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store_->GetString(Key('s', i), "default"), strings[i]) << i;
    }
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    store_->SetInt("Stage", 12);
    store_->SetInt("GemCount", 300);
    ASSERT_TRUE(store_->DeleteKey("Stage"));
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(store_->DeleteKey("NeverWritten"));
    Reopen();
    EXPECT_FALSE(store_->HasKey("Stage"));
    EXPECT_EQ(store_->GetInt("Stage", 1), 1);
    EXPECT_EQ(store_->GetInt("GemCount", 0), 300);
}

TEST_F(KeyValueStoreTest, DeleteAllLeavesEveryKeyAtItsDefaultAndTheStoreWritable) {
    store_->SetInt("Stage", 12);
    store_->SetFloat("CMFov", 42.0f);
    store_->SetString("HexFLColor", "123456");
    ASSERT_TRUE(store_->DeleteAll());
    Reopen();
    for (const char* key : {"Stage", "CMFov", "HexFLColor"}) EXPECT_FALSE(store_->HasKey(key));
    EXPECT_EQ(store_->GetInt("Stage", 1), 1);
    EXPECT_EQ(store_->GetFloat("CMFov", 60.0f), 60.0f);
    EXPECT_EQ(store_->GetString("HexFLColor", ""), "");

    // The value written equals the default used above, so GetInt could not tell it from a missing
    // key; HasKey can.
    ASSERT_TRUE(store_->SetInt("Stage", 1));
    Reopen();
    EXPECT_TRUE(store_->HasKey("Stage"));
}

TEST_F(KeyValueStoreTest, KeysAreStoredVerbatim) {
    // Quotes and SQL in a key must be data, never statement text; near-identical keys
    // (case, trailing space, normalisation) must stay apart.
    const std::vector<std::string> keys = {"Star_12",
                                           "star_12",
                                           "Star_12 ",
                                           "it's",
                                           "say \"hi\"",
                                           "'; DROP TABLE kv; --",
                                           "ステージ",
                                           "\xc3\xa9",
                                           "e\xcc\x81",
                                           std::string("a\0b", 3),
                                           ""};
    // Every key gets its own value, 100 to 110. If "Star_12" and "star_12" were treated as one
    // key, the second write would replace 100 with 101 and the read of the first would fail.
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(store_->SetInt(keys[i], static_cast<int>(i) + 100)) << i;
    }
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store_->GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
    // The store's lock keeps other readers out, so it must be closed before SQLite opens the file
    // directly.
    store_.reset();

    // The file holds exactly these keys, byte for byte.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &select, nullptr), SQLITE_OK);
    std::set<std::string> onDisk;
    while (sqlite3_step(select) == SQLITE_ROW) {
        // Taking the length from SQLite keeps all three bytes of the key with a nul in the middle;
        // reading it as a C string would give just "a".
        onDisk.emplace(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    // Comparing whole sets catches extra rows as well as missing or altered keys.
    EXPECT_EQ(onDisk, std::set<std::string>(keys.begin(), keys.end()));
}

TEST_F(KeyValueStoreTest, CommitListenerHearsEachWriteAndNoRead) {
    int commits = 0;
    store_->SetCommitListener([&] { ++commits; });
    store_->SetInt("a", 1);
    store_->SetFloat("b", 1.0f);
    store_->SetString("c", "x");
    store_->GetInt("a", 0);
    store_->HasKey("b");
    // Three writes give three calls; the two reads add none.
    EXPECT_EQ(commits, 3);
    store_->DeleteKey("a");
    store_->DeleteAll();
    // DeleteAll is heard once although "b" and "c" are both still there, so the total is 3 + 1 +
    // 1.
    EXPECT_EQ(commits, 5);
}

// Has its own suite name because gtest does not allow TEST and TEST_F in the same suite.
TEST(KeyValueStoreMemoryTest, InMemoryStoreBehavesLikeAFileStore) {
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Stage", 1), 1);
    ASSERT_TRUE(store->SetInt("Stage", 4));
    EXPECT_EQ(store->GetInt("Stage", 1), 4);
    // The rule that a read of another type gives the default holds in memory too.
    EXPECT_EQ(store->GetString("Stage", "d"), "d");
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("Stage"));
}

}  // namespace
}  // namespace bh
