#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "SaveFaults.h"
#include "StorageTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

// A real save with some progress in it, closed cleanly (so everything is in the main file).
void WriteGoodSave(const std::string& path) {
    auto store = KeyValueStore::Open(path);
    ASSERT_FALSE(store->IsInMemory());
    for (int i = 1; i <= 50; ++i) store->SetInt("Star_" + std::to_string(i), 3);
    store->SetInt("GemCount", 900);
}

int QueryInt(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

void Overwrite(const std::string& path, size_t offset, size_t count) {
    std::string bytes = fs::ReadFile(path).value_or("");
    ASSERT_GE(bytes.size(), offset + count);
    bytes.replace(offset, count, Garbage(count));
    ASSERT_TRUE(fs::WriteFileAtomic(path, bytes));
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    // Damage found before SQLite opens the file leaves the log beside it untouched, and it
    // must go aside with the file; deeper damage is found after SQLite has had its say.
    bool logMovedAside;
};

bool IsCompanion(const std::string& name) {
    return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
}

class KeyValueStoreRecoveryTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(KeyValueStoreRecoveryTest, UnreadableSaveIsMovedAsideLoggedAndReplaced) {
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    GetParam().damage(path);
    const std::string damaged = fs::ReadFile(path).value_or("");
    ASSERT_FALSE(damaged.empty());
    // A stale log beside the broken file must go with it, not into the fresh save.
    const std::string staleLog = Garbage(5000);
    ASSERT_TRUE(fs::WriteFileAtomic(path + "-wal", staleLog));

    test::LogCapture log;
    auto store = KeyValueStore::Open(path);
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->Path(), path);
    EXPECT_EQ(store->GetInt("GemCount", 0), 0);
    EXPECT_EQ(store->GetInt("Star_1", 1), 1);

    std::string asideName;
    for (const std::string& name : fs::ListDirectory(dir.Path())) {
        if (name.rfind("save.db.corrupt-", 0) == 0 && !IsCompanion(name)) asideName = name;
    }
    ASSERT_FALSE(asideName.empty());
    // save.db.corrupt-YYYYmmdd-HHMMSS
    EXPECT_EQ(asideName.size(), std::string("save.db.corrupt-20240101-120000").size());
    EXPECT_EQ(fs::ReadFile(dir.File(asideName)), damaged);
    if (GetParam().logMovedAside) {
        EXPECT_EQ(fs::ReadFile(dir.File(asideName + "-wal")), staleLog);
    }

    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(asideName), std::string::npos) << errors[0];

    ASSERT_TRUE(store->SetInt("GemCount", 5));
    store.reset();
    store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("GemCount", 0), 5);
}

void FillWithGarbage(const std::string& path) {
    ASSERT_TRUE(fs::WriteFileAtomic(path, Garbage(10000)));
}

void DamageHeader(const std::string& path) {
    WriteGoodSave(path);
    Overwrite(path, 0, 100);
}

// The header and schema still read; only the integrity check finds this.
void DamageTablePage(const std::string& path) {
    WriteGoodSave(path);
    const int page = QueryInt(path, "PRAGMA page_size");
    const int root = QueryInt(path, "SELECT rootpage FROM sqlite_master WHERE name='kv'");
    ASSERT_GT(page, 0);
    ASSERT_GT(root, 1);
    Overwrite(path, static_cast<size_t>(page) * (root - 1), static_cast<size_t>(page));
}

// A healthy database whose kv table is not ours.
void WriteForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(Damage, KeyValueStoreRecoveryTest,
                         ::testing::Values(DamageCase{"GarbageBytes", FillWithGarbage, true},
                                           DamageCase{"DamagedHeader", DamageHeader, true},
                                           DamageCase{"DamagedTablePage", DamageTablePage, false},
                                           DamageCase{"ForeignDatabase", WriteForeignDatabase,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreAsideNameTest, SecondBreakageInTheSameSecondKeepsTheFirstCopy) {
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    ASSERT_TRUE(fs::WriteFileAtomic(path, "first broken save, not a database at all....."));
    KeyValueStore::Open(path).reset();
    ASSERT_TRUE(fs::WriteFileAtomic(path, "second broken save, not a database either...."));
    KeyValueStore::Open(path).reset();

    std::vector<std::string> contents;
    for (const std::string& name : fs::ListDirectory(dir.Path())) {
        if (name.rfind("save.db.corrupt-", 0) == 0) {
            contents.push_back(fs::ReadFile(dir.File(name)).value_or(""));
        }
    }
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_NE(contents[0], contents[1]);
}

TEST(KeyValueStoreFallbackTest, UnusableFolderGivesAWorkingInMemoryStore) {
    test::TempDir dir;
    // A plain file where the folder should be: no save can be created under it.
    ASSERT_TRUE(fs::WriteFileAtomic(dir.File("blocker"), "x"));
    const std::string path = dir.File("blocker/save.db");

    test::LogCapture log;
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->IsInMemory());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
    ASSERT_TRUE(store->SetInt("Stage", 2));
    EXPECT_EQ(store->GetInt("Stage", 1), 2);
}

// A second copy of the game must neither write the first one's save nor mistake the lock
// for damage and move a good save aside.
// Another copy of the game holds the save for its whole run: after the wait, this copy plays
// on from what that one has committed so far (its log included), writes nothing to the file,
// and says so once; the other copy's save is untouched.
TEST(KeyValueStoreFallbackTest, SaveHeldByAnotherStoreIsReadNotWritten) {
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    auto first = KeyValueStore::Open(path);
    ASSERT_TRUE(first->SetInt("GemCount", 77));
    ASSERT_TRUE(first->SetInt("Stage", 6));

    test::LogCapture log;
    auto second = KeyValueStore::Open(path);
    EXPECT_TRUE(second->IsInMemory());
    EXPECT_TRUE(second->IsReadOnlyCopy());
    EXPECT_TRUE(second->IsStandIn());
    EXPECT_TRUE(second->LosesWrites());
    EXPECT_TRUE(log.Errors().empty()) << log.text();
    EXPECT_TRUE(log.Contains("in use by another copy of the game")) << log.text();
    EXPECT_EQ(second->GetInt("GemCount", 0), 77);
    EXPECT_EQ(second->GetInt("Stage", 1), 6);
    EXPECT_TRUE(second->SetInt("GemCount", 1));  // into its own memory

    EXPECT_EQ(first->GetInt("GemCount", 0), 77);
    EXPECT_FALSE(first->LosesWrites());
    ASSERT_TRUE(first->SetInt("Stage", 7));
    for (const std::string& name : fs::ListDirectory(dir.Path())) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
        EXPECT_EQ(name.find("-shm"), std::string::npos) << name;
    }
    first.reset();
    second.reset();
    auto again = KeyValueStore::Open(path);
    EXPECT_FALSE(again->IsStandIn());
    EXPECT_EQ(again->GetInt("GemCount", 0), 77);
    EXPECT_EQ(again->GetInt("Stage", 1), 7);
}

// A copy that lets go of the save while this one waits (it was quitting) leaves it to this
// one: a real, writable save, not a copy.
TEST(KeyValueStoreFallbackTest, SaveLetGoWithinTheWaitIsOpened) {
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    auto first = KeyValueStore::Open(path);
    ASSERT_TRUE(first->SetInt("GemCount", 40));
    std::thread quitting([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first.reset();
    });
    test::LogCapture log;
    auto second = KeyValueStore::Open(path);
    quitting.join();
    EXPECT_FALSE(second->IsInMemory());
    EXPECT_FALSE(second->IsStandIn());
    EXPECT_EQ(second->GetInt("GemCount", 0), 40);
    EXPECT_TRUE(second->SetInt("GemCount", 41));
    EXPECT_TRUE(log.Errors().empty()) << log.text();
}

// A save path that is no file a save can live in: SQLite would block on a FIFO for ever and
// read a device as an endless file. Refused at once, with a message saying what it is; the
// run plays in memory, tells the player, and the thing at the path is left as it was.
struct NotAFileCase {
    const char* name;
    std::function<void(const std::string& path, const std::string& dir)> make;
    const char* said;
};
void PrintTo(const NotAFileCase& c, std::ostream* os) {
    *os << c.name;
}

class NotAFileTest : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(NotAFileTest, IsRefusedAtOnceAndLeftAlone) {
    const NotAFileCase& c = GetParam();
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    c.make(path, dir.Path());
    std::error_code ec;
    const auto kind = std::filesystem::symlink_status(path, ec).type();

    test::LogCapture log;
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_TRUE(store->IsStandIn());
    EXPECT_TRUE(store->LosesWrites());
    ASSERT_EQ(log.Errors().size(), 1u) << log.text();
    EXPECT_NE(log.Errors()[0].find(c.said), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(store->SetInt("Stage", 3));
    EXPECT_EQ(store->GetInt("Stage", 0), 3);
    EXPECT_EQ(std::filesystem::symlink_status(path, ec).type(), kind);
    for (const std::string& name : fs::ListDirectory(dir.Path()))
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(NotAFileCase{"Fifo",
                                   [](const std::string& path, const std::string&) {
                                       ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                                   },
                                   "is a FIFO"},
                      NotAFileCase{"SymlinkToADevice",
                                   [](const std::string& path, const std::string&) {
                                       std::filesystem::create_symlink("/dev/zero", path);
                                   },
                                   "is a device"},
                      NotAFileCase{"SymlinkToAFifo",
                                   [](const std::string& path, const std::string& dir) {
                                       const std::string fifo = dir + "/pipe";
                                       ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
                                       std::filesystem::create_symlink(fifo, path);
                                   },
                                   "is a FIFO"},
                      NotAFileCase{"Folder",
                                   [](const std::string& path, const std::string&) {
                                       std::filesystem::create_directory(path);
                                   },
                                   "is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails on a real save (the disk is full) is lost for this run: the store says
// so from then on, so the player can be told, and not before.
TEST(KeyValueStoreLossTest, AFailedWriteMarksTheRunAsLosingProgress) {
    test::TempDir dir;
    auto store = KeyValueStore::Open(dir.File("save.db"));
    ASSERT_TRUE(store->SetInt("Stage", 2));
    EXPECT_FALSE(store->LosesWrites());
    store->LimitSizeForTest(0);
    {
        test::LogCapture quiet;
        EXPECT_FALSE(store->SetString("Big", std::string(20000, '.')));
    }
    EXPECT_TRUE(store->LosesWrites());
    EXPECT_FALSE(store->IsStandIn());
}

}  // namespace
}  // namespace bh
