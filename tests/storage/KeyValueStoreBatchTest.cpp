#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SaveFaults.h"
#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

class KeyValueStoreBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.File("save.db");
        Reopen();
    }

    void Reopen() {
        store_.reset();
        store_ = KeyValueStore::Open(path_);
        ASSERT_FALSE(store_->IsInMemory());
        store_->SetCommitListener([this] { ++commits_; });
    }

    // The progress the failure cases start from.
    void StoreProgress() {
        ASSERT_TRUE(store_->SetInt("Stage", 7));
        ASSERT_TRUE(store_->SetInt("Star_6", 2));
        ASSERT_TRUE(store_->SetFloat("CMFov", 47.5f));
        ASSERT_TRUE(store_->SetString("HexBGColor", "#336699"));
    }

    void ExpectProgressAsStored(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(store_->GetInt("Stage", 0), 7);
        EXPECT_EQ(store_->GetInt("Star_6", 0), 2);
        EXPECT_EQ(store_->GetFloat("CMFov", 0.0f), 47.5f);
        EXPECT_EQ(store_->GetString("HexBGColor", ""), "#336699");
        EXPECT_FALSE(store_->HasKey("Star_7"));
        EXPECT_FALSE(store_->HasKey("Big"));
    }

    test::TempDir dir_;
    std::string path_;
    std::unique_ptr<KeyValueStore> store_;
    int commits_ = 0;
};

TEST_F(KeyValueStoreBatchTest, EveryWriteOfABatchLandsInOrderWithOneCommit) {
    StoreProgress();
    commits_ = 0;
    KeyValueStore::Batch batch;
    batch.SetInt("Stage", 8)
        .SetInt("Star_7", 3)
        .SetFloat("CMFov", std::nanf(""))
        .SetString("HexBGColor", std::string("a\0b", 3))
        .DeleteKey("Star_6")
        .SetInt("Star_6", 1)  // a later write of the same key wins
        .SetString("Gone", "x")
        .DeleteKey("Gone");
    EXPECT_EQ(batch.Keys(), "Stage, Star_7, CMFov, HexBGColor, Star_6, Star_6, Gone, Gone");
    ASSERT_TRUE(store_->Commit(batch));
    EXPECT_EQ(commits_, 1);
    Reopen();
    EXPECT_EQ(store_->GetInt("Stage", 0), 8);
    EXPECT_EQ(store_->GetInt("Star_7", 0), 3);
    EXPECT_TRUE(std::isnan(store_->GetFloat("CMFov", 0.0f)));
    EXPECT_EQ(store_->GetString("HexBGColor", ""), std::string("a\0b", 3));
    EXPECT_EQ(store_->GetInt("Star_6", 0), 1);
    EXPECT_FALSE(store_->HasKey("Gone"));

    // A reset in one batch: everything goes, then the one key comes back.
    ASSERT_TRUE(store_->Commit(KeyValueStore::Batch().DeleteAll().SetInt("Stage", 1)));
    Reopen();
    EXPECT_EQ(store_->GetInt("Stage", 0), 1);
    EXPECT_FALSE(store_->HasKey("Star_7"));
    EXPECT_FALSE(store_->HasKey("HexBGColor"));
}

TEST_F(KeyValueStoreBatchTest, AnEmptyBatchWritesNothingAndIsNoFailure) {
    EXPECT_TRUE(store_->Commit(KeyValueStore::Batch()));
    EXPECT_EQ(commits_, 0);
}

struct MidBatchFailure {
    const char* name;
    // Builds the batch around `fail`, the write that cannot be stored.
    std::function<void(KeyValueStore::Batch& batch, const std::function<void()>& fail)> build;
};

void PrintTo(const MidBatchFailure& c, std::ostream* out) {
    *out << c.name;
}

class KeyValueStoreBatchFailureTest : public KeyValueStoreBatchTest,
                                      public ::testing::WithParamInterface<MidBatchFailure> {};

// The disk is full before the batch: the store's pages are capped with a little room, and one
// write of the batch needs more than that (a value far bigger than a page). Wherever that
// write sits, the writes before it have already been done inside the transaction; all of
// them must be undone, and the store must stay usable.
TEST_P(KeyValueStoreBatchFailureTest, AFailureAnywhereLeavesEveryKeyAsItWas) {
    StoreProgress();
    store_->LimitSizeForTest(2);
    commits_ = 0;
    KeyValueStore::Batch batch;
    GetParam().build(batch, [&] { batch.SetString("Big", std::string(200000, 'x')); });

    test::LevelCapture log;
    EXPECT_FALSE(store_->Commit(batch));
    EXPECT_EQ(commits_, 0);
    const std::vector<std::string> errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The error names the batch and the write that failed.
    EXPECT_NE(errors[0].find(batch.Keys()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("(at Big)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("full"), std::string::npos) << errors[0];
    ExpectProgressAsStored("in the running store");

    // No transaction was left open: a small write still commits on its own.
    ASSERT_TRUE(store_->SetInt("GemCount", 5));
    EXPECT_EQ(commits_, 1);
    Reopen();
    ExpectProgressAsStored("after a reopen");
    EXPECT_EQ(store_->GetInt("GemCount", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Position, KeyValueStoreBatchFailureTest,
    ::testing::Values(
        MidBatchFailure{"First",
                        [](KeyValueStore::Batch& b, const auto& fail) {
                            fail();
                            b.SetInt("Stage", 8).SetInt("Star_7", 3);
                        }},
        MidBatchFailure{"Middle",
                        [](KeyValueStore::Batch& b, const auto& fail) {
                            b.SetInt("Stage", 8).SetFloat("CMFov", 30.0f).DeleteKey("Star_6");
                            fail();
                            b.SetInt("Star_7", 3);
                        }},
        MidBatchFailure{"Last",
                        [](KeyValueStore::Batch& b, const auto& fail) {
                            b.SetInt("Stage", 8).SetInt("Star_7", 3).SetString("HexBGColor", "");
                            fail();
                        }},
        MidBatchFailure{"AfterDeletingEverything",
                        [](KeyValueStore::Batch& b, const auto& fail) {
                            b.DeleteAll().SetInt("Stage", 1);
                            fail();
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk with no room at all: even the small writes of a clear do not fit, so a key already
// there may change in place but the batch as a whole still must not half land.
TEST_F(KeyValueStoreBatchTest, AFullDiskRefusesTheWholeClear) {
    StoreProgress();
    test::FillDisk(*store_);
    commits_ = 0;
    test::LevelCapture log;
    // "Stage" alone fits (same size, same page); "Star_7" is a new row and does not.
    EXPECT_FALSE(store_->Commit(KeyValueStore::Batch().SetInt("Stage", 8).SetInt("Star_7", 3)));
    const std::vector<std::string> errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(at Star_7)"), std::string::npos) << errors[0];
    ExpectProgressAsStored("in the running store");
    Reopen();
    ExpectProgressAsStored("after a reopen");
}

}  // namespace
}  // namespace bh
