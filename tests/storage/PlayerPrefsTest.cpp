#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/platform/Paths.h"

namespace bh {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Install(nullptr); }
};

TEST_F(PlayerPrefsTest, WorksWithoutAnInstalledStore) {
    PlayerPrefs::Install(nullptr);
    EXPECT_TRUE(PlayerPrefs::Store().IsInMemory());
    EXPECT_EQ(PlayerPrefs::GetInt("Stage", 1), 1);
    PlayerPrefs::SetInt("Stage", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Stage", 1), 5);
    // Dropping the store starts the next one empty.
    PlayerPrefs::Install(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("Stage"));
}

TEST_F(PlayerPrefsTest, CallsReachTheInstalledFileStore) {
    test::TempDir dir;
    const std::string path = dir.File("save.db");
    PlayerPrefs::Install(KeyValueStore::Open(path));
    EXPECT_EQ(PlayerPrefs::Store().Path(), path);
    PlayerPrefs::SetInt("GemCount", 40);
    PlayerPrefs::SetFloat("CMFov", 55.0f);
    PlayerPrefs::SetString("HexFLColor", "#abcdef");
    PlayerPrefs::SetInt("CM", 1);
    PlayerPrefs::DeleteKey("CM");
    // Closing the store releases the file for the check below.
    PlayerPrefs::Install(nullptr);

    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("GemCount", 0), 40);
    EXPECT_EQ(store->GetFloat("CMFov", 0.0f), 55.0f);
    EXPECT_EQ(store->GetString("HexFLColor", ""), "#abcdef");
    EXPECT_FALSE(store->HasKey("CM"));
    store.reset();

    PlayerPrefs::Install(KeyValueStore::Open(path));
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("GemCount", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetString("HexFLColor", "none"), "none");
}

TEST_F(PlayerPrefsTest, SaveFileLivesInTheDataFolderAndKeepsItsValues) {
    test::TempDir dir;
    const std::string previous = Paths::DataDirectory();
    Paths::SetDataDirectory(dir.Path());
    PlayerPrefs::InstallSaveFile();
    EXPECT_EQ(PlayerPrefs::Store().Path(), dir.File("save.db"));
    PlayerPrefs::SetInt("Stage", 9);
    // Installing again (a restart of the game) reopens the same file.
    PlayerPrefs::InstallSaveFile();
    EXPECT_EQ(PlayerPrefs::GetInt("Stage", 1), 9);
    PlayerPrefs::Install(nullptr);
    Paths::SetDataDirectory(previous);
}

}  // namespace
}  // namespace bh
