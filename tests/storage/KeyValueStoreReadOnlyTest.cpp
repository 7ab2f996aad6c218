#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "SaveFaults.h"
#include "StorageTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

struct ReadOnlyCase {
    const char* name;
    bool folderWritable;        // only the file is read-only, or the whole data folder
    bool logLeft;               // the last game was killed: its commits are still in save.db-wal
    bool fileWritable = false;  // a writable file in a read-only folder: no log can be made
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyValueStoreReadOnlyTest : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    void SetUp() override {
        // Another user must be able to reach the data folder inside the scratch folder.
        ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
        folder_ = dir_.File("data");
        ASSERT_TRUE(fs::CreateDirectories(folder_));
        path_ = folder_ + "/save.db";
    }

    void TearDown() override {
        chmod(folder_.c_str(), 0755);
        for (const char* suffix : {"", "-wal"}) chmod((path_ + suffix).c_str(), 0644);
    }

    static bool WriteProgress(KeyValueStore& store) {
        return !store.IsInMemory() && store.SetInt("Stage", 7) && store.SetInt("Star_6", 2) &&
               store.SetInt("GemCount", 250) && store.SetFloat("CMFov", 47.5f) &&
               store.SetString("HexBGColor", "#336699");
    }

    void WriteSave(bool logLeft) {
        if (!logLeft) {
            auto store = KeyValueStore::Open(path_);
            ASSERT_TRUE(WriteProgress(*store));
            return;
        }
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = KeyValueStore::Open(path_);
            if (!WriteProgress(*store)) _exit(2);
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(fs::Exists(path_ + "-wal"));
    }

    static void ExpectProgress(KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("Stage", 1), 7);
        EXPECT_EQ(store.GetInt("Star_6", 1), 2);
        EXPECT_EQ(store.GetInt("GemCount", 0), 250);
        EXPECT_EQ(store.GetFloat("CMFov", 60.0f), 47.5f);
        EXPECT_EQ(store.GetString("HexBGColor", ""), "#336699");
    }

    test::TempDir dir_;
    std::string folder_;
    std::string path_;
};

// The player's progress is still theirs when the game may not write its save (a folder made
// read-only by a backup tool, a save copied from elsewhere): it is read, the run plays on
// with its writes in memory, and the log says so once, not at every write.
TEST_P(KeyValueStoreReadOnlyTest, ProgressIsReadAndWritesStayInMemoryWithOneWarning) {
    const ReadOnlyCase& c = GetParam();
    WriteSave(c.logLeft);
    const std::optional<std::string> fileBefore = fs::ReadFile(path_);
    const std::optional<std::string> logBefore = fs::ReadFile(path_ + "-wal");

    for (const char* suffix : {"", "-wal"}) {
        chmod((path_ + suffix).c_str(), c.fileWritable ? 0666 : 0444);
    }
    const bool othersWrite = c.folderWritable && test::AsUnprivilegedUser::SwitchesUser();
    ASSERT_EQ(chmod(folder_.c_str(), c.folderWritable ? (othersWrite ? 0777 : 0755) : 0555), 0);
    {
        test::AsUnprivilegedUser nobody;
        if (!nobody.ok()) GTEST_SKIP() << "running as root without the right to change user";
        test::LevelCapture log;
        auto store = KeyValueStore::Open(path_);
        EXPECT_TRUE(store->IsReadOnlyCopy());
        EXPECT_TRUE(store->IsStandIn());
        EXPECT_TRUE(store->IsInMemory());
        ExpectProgress(*store);

        const std::vector<std::string> warnings = log.At(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path_), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("will be saved"), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.At(LogLevel::Error).empty());

        // Play goes on: writes succeed and read back, and say nothing more.
        ASSERT_TRUE(store->SetInt("GemCount", 300));
        ASSERT_TRUE(store->Commit(KeyValueStore::Batch().SetInt("Stage", 8).SetInt("Star_7", 3)));
        ASSERT_TRUE(store->DeleteKey("HexBGColor"));
        EXPECT_EQ(store->GetInt("GemCount", 0), 300);
        EXPECT_EQ(store->GetInt("Stage", 1), 8);
        EXPECT_EQ(store->GetInt("Star_7", 1), 3);
        EXPECT_FALSE(store->HasKey("HexBGColor"));
        EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.At(LogLevel::Error).empty());
    }

    // Nothing of that run reached the files; the next start that may write finds the old save.
    EXPECT_EQ(fs::ReadFile(path_), fileBefore);
    EXPECT_EQ(fs::ReadFile(path_ + "-wal"), logBefore);
    TearDown();
    auto store = KeyValueStore::Open(path_);
    EXPECT_FALSE(store->IsInMemory());
    ExpectProgress(*store);
    EXPECT_FALSE(store->HasKey("Star_7"));
}

INSTANTIATE_TEST_SUITE_P(Saves, KeyValueStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFolder", false, false},
                                           ReadOnlyCase{"ReadOnlyFolderWithLog", false, true},
                                           ReadOnlyCase{"ReadOnlyFile", true, false},
                                           ReadOnlyCase{"ReadOnlyFileWithLog", true, true},
                                           ReadOnlyCase{"ReadOnlyFolderOnly", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bh
