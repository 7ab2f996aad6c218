#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "StorageTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

// The writer is killed the instant its last write returns: no destructor, no close, no
// checkpoint. Everything it wrote must be there when the game starts again.
TEST(KeyValueStoreDurabilityTest, WritesSurviveSigkillOfTheWriter) {
    test::TempDir dir;
    const std::string path = dir.File("save.db");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = KeyValueStore::Open(path);
        bool ok = !store->IsInMemory();
        ok = ok && store->SetInt("Stage", 3);
        ok = ok && store->SetInt("GemCount", 1234);
        ok = ok && store->SetFloat("CMFov", 47.5f);
        ok = ok && store->SetString("HexBGColor", "#336699");
        ok = ok && store->DeleteKey("Stage");
        if (!ok) _exit(2);
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The commits are still only in the write-ahead log: the reopen has to recover them.
    ASSERT_TRUE(fs::Exists(path + "-wal"));

    test::LogCapture log;
    auto store = KeyValueStore::Open(path);
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("GemCount", 0), 1234);
    EXPECT_EQ(store->GetFloat("CMFov", 0.0f), 47.5f);
    EXPECT_EQ(store->GetString("HexBGColor", ""), "#336699");
    EXPECT_FALSE(store->HasKey("Stage"));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace bh
