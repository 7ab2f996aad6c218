// The game itself, started as a player would, on a save it cannot write: the disk is full at
// the clear, or the data folder and its save are read-only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "GameProcess.h"
#include "SaveFaults.h"
#include "StorageTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

constexpr int kStage = 3;
const std::string kStarKey = "Star_" + std::to_string(kStage);

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The disk fills up before the clear: the bot's line still says the stage was cleared, and
// that it could not be saved; the save keeps the state from before the clear, whole. The same
// save with room again stores the clear, so it was the full disk and nothing else.
TEST(GameSaveFaultTest, AFullDiskAtTheClearIsReportedAsAClearNotSaved) {
    test::TempDir dir;
    const std::string save = dir.File("save.db");
    int pages = 0;
    {
        auto store = KeyValueStore::Open(save);
        ASSERT_FALSE(store->IsInMemory());
        // The bot stores the stage it plays; that key is there already, so it still fits.
        ASSERT_TRUE(store->SetInt("Stage", kStage));
        pages = test::FillDisk(*store);
        ASSERT_GT(pages, 0);
    }

    test::GameRunOptions full;
    full.args = test::AutoplayArgs(kStage, dir.Path());
    full.env = {{"BH_SAVE_MAX_PAGES", std::to_string(pages)}};
    const test::GameRun run = test::RunGame(full);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string line = test::ResultLine(run);
    EXPECT_NE(line.find("\"result\":\"clear\",\"saved\":false"), std::string::npos) << line;
    EXPECT_EQ(line.find("\"stars\":0"), std::string::npos) << line;
    EXPECT_NE(
        run.err.find("stage 3 was cleared but the clear could not be saved (Stage, " + kStarKey),
        std::string::npos)
        << run.err;
    {
        auto store = KeyValueStore::Open(save);
        EXPECT_EQ(store->GetInt("Stage", 0), kStage);
        EXPECT_FALSE(store->HasKey(kStarKey));
    }

    test::GameRunOptions roomy;
    roomy.args = full.args;
    const test::GameRun again = test::RunGame(roomy);
    EXPECT_NE(test::ResultLine(again).find("\"result\":\"clear\",\"saved\":true"),
              std::string::npos)
        << test::ResultLine(again);
    auto store = KeyValueStore::Open(save);
    EXPECT_EQ(store->GetInt("Stage", 0), kStage + 1);
    EXPECT_TRUE(store->HasKey(kStarKey));
}

// A data folder and save the game may not write (for root: the game runs as "nobody", see
// SaveFaults.h). It plays, says once that nothing will be saved, reports its clear as not
// saved, and leaves the files exactly as they were.
TEST(GameSaveFaultTest, AReadOnlySaveIsPlayedWithOneWarningAndLeftAsItWas) {
    test::TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    // "nobody" must reach the game and its content wherever the checkout lives (a clone in a
    // private temporary folder is out of its reach): both are copied beside the data folder.
    namespace stdfs = std::filesystem;
    const std::string binary = dir.File("blockhole");
    const std::string assets = dir.File("assets");
    stdfs::copy_file(test::GameBinary(), binary);
    stdfs::permissions(binary, stdfs::perms::owner_all | stdfs::perms::group_read |
                                   stdfs::perms::group_exec | stdfs::perms::others_read |
                                   stdfs::perms::others_exec);
    stdfs::copy(test::AssetsFolder(), assets, stdfs::copy_options::recursive);
    auto args = [&](int stage, const std::string& data) {
        std::vector<std::string> a = test::AutoplayArgs(stage, data);
        for (size_t i = 0; i + 1 < a.size(); ++i) {
            if (a[i] == "--assets") a[i + 1] = assets;
        }
        return a;
    };
    const std::string folder = dir.File("data");
    test::GameRunOptions first;
    first.binary = binary;
    first.args = args(kStage - 1, folder);
    ASSERT_EQ(test::RunGame(first).exitCode, 0);
    const std::string save = folder + "/save.db";
    const std::optional<std::string> before = fs::ReadFile(save);
    ASSERT_TRUE(before);

    const bool root = test::AsUnprivilegedUser::SwitchesUser();
    ASSERT_EQ(chmod(save.c_str(), root ? 0644 : 0444), 0);
    ASSERT_EQ(chmod(folder.c_str(), root ? 0755 : 0555), 0);
    test::GameRunOptions readOnly;
    readOnly.binary = binary;
    readOnly.args = args(kStage, folder);
    readOnly.asUnprivilegedUser = true;
    const test::GameRun run = test::RunGame(readOnly);
    chmod(folder.c_str(), 0755);
    chmod(save.c_str(), 0644);
    if (run.exitCode == 121) GTEST_SKIP() << "running as root without the right to change user";

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string line = test::ResultLine(run);
    EXPECT_NE(line.find("\"result\":\"clear\",\"saved\":false"), std::string::npos) << line;
    EXPECT_EQ(Count(run.err, "cannot be written"), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "save store: cannot"), 0u) << run.err;
    EXPECT_EQ(Count(run.err, "could not be saved"), 0u) << run.err;
    EXPECT_EQ(fs::ReadFile(save), before);
    EXPECT_FALSE(fs::Exists(save + "-wal"));
}

}  // namespace
}  // namespace bh
