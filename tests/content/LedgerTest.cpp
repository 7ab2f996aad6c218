// The player's books: every change of gems or things is one commit, the balance stays within
// 0..INT_MAX, a purchase pays once and only for what is not owned, and what is worn is owned.
#include "game/content/Ledger.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace {

using bh::PlayerPrefs;

class LedgerTest : public bh::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
        PlayerPrefs::Store().SetCommitListener([this] { ++commits; });
    }
    void TearDown() override {
        PlayerPrefs::Install(nullptr);
        WorldTest::TearDown();
    }
    static int Raw(const std::string& key, int fallback = -1) {
        return PlayerPrefs::GetInt(key, fallback);
    }
    int commits = 0;
};

struct AddCase {
    const char* name;
    int stored;
    long long add;
    int balance;
    int commits;
};

class LedgerAddTest : public LedgerTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(LedgerAddTest, AddsWithinTheRangeInOneCommit) {
    const AddCase& c = GetParam();
    PlayerPrefs::SetInt(SaveKeys::GemCount, c.stored);
    commits = 0;
    EXPECT_TRUE(Ledger::Add(c.add));
    EXPECT_EQ(Ledger::Balance(), c.balance);
    EXPECT_EQ(Raw(SaveKeys::GemCount), c.balance);
    EXPECT_EQ(commits, c.commits);
}

INSTANTIATE_TEST_SUITE_P(
    Gems, LedgerAddTest,
    ::testing::Values(AddCase{"Award", 100, 12, 112, 1},
                      AddCase{"NothingWritesNothing", 100, 0, 100, 0},
                      AddCase{"ToTheTop", INT_MAX - 3, 3, INT_MAX, 1},
                      // Once wrapped to -2147483643; saturates instead.
                      AddCase{"PastTheTop", INT_MAX, 5, INT_MAX, 1},
                      AddCase{"FarPastTheTop", INT_MAX - 10, 1LL << 40, INT_MAX, 1},
                      AddCase{"BelowZero", 10, -50, 0, 1},
                      // A stored -50 reads as 0 and the award counts from there.
                      AddCase{"FromANegativeStore", -50, 20, 20, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LedgerTest, TrySpendPaysOrRefuses) {
    PlayerPrefs::SetInt(SaveKeys::GemCount, 30);
    commits = 0;
    EXPECT_FALSE(Ledger::TrySpend(31));
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(Ledger::TrySpend(-5)) << "a negative price would pay the player";
    EXPECT_TRUE(Ledger::TrySpend(30));
    EXPECT_EQ(Ledger::Balance(), 0);
    EXPECT_EQ(commits, 1);
}

// Gems, ownership and selection in one commit; a second press finds the item owned and
// charges nothing.
TEST_F(LedgerTest, ABuyIsOneCommitAndASecondPressChargesNothing) {
    PlayerPrefs::SetInt(SaveKeys::GemCount, 60);
    commits = 0;
    EXPECT_EQ(Ledger::Buy(SkinKind::Ball, 2, 30), Ledger::Purchase::Bought);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Ledger::Balance(), 30);
    EXPECT_TRUE(Ledger::Owns(SkinKind::Ball, 2));
    EXPECT_EQ(Raw(SaveKeys::BallSelect), 2);
    EXPECT_EQ(Ledger::Buy(SkinKind::Ball, 2, 30), Ledger::Purchase::AlreadyOwned);
    EXPECT_EQ(Ledger::Balance(), 30);
    EXPECT_EQ(commits, 1);
    // The other catalogue is its own.
    EXPECT_FALSE(Ledger::Owns(SkinKind::BG, 2));
    EXPECT_EQ(Ledger::Buy(SkinKind::BG, 2, 31), Ledger::Purchase::TooDear);
    EXPECT_EQ(Ledger::Buy(SkinKind::BG, 2, -1), Ledger::Purchase::TooDear);
    EXPECT_EQ(Ledger::Buy(SkinKind::BG, 2, 30), Ledger::Purchase::Bought);
    EXPECT_EQ(Ledger::Balance(), 0);
    EXPECT_EQ(Raw(SaveKeys::BGSelect), 2);
    EXPECT_EQ(Raw(SaveKeys::BallSelect), 2);
}

// A purchase the disk cannot take changes nothing: not the gems, not the item.
TEST_F(LedgerTest, ABuyThatCannotBeStoredLeavesEverythingAsItWas) {
    bh::test::TempDir dir;
    PlayerPrefs::Install(bh::KeyValueStore::Open(dir.File("save.db")));
    PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
    PlayerPrefs::Store().LimitSizeForTest(0);
    // Fill what room is left, down to the smallest row, so that no new key fits.
    {
        bh::test::LogCapture quiet;
        int n = 0;
        for (const size_t size : {1000u, 200u, 40u, 8u, 1u, 0u})
            while (PlayerPrefs::Store().SetString("~" + std::to_string(n), std::string(size, '.')))
                ++n;
        EXPECT_EQ(Ledger::Buy(SkinKind::Ball, 3, 40), Ledger::Purchase::NotSaved);
    }
    EXPECT_EQ(Ledger::Balance(), 100);
    EXPECT_FALSE(Ledger::Owns(SkinKind::Ball, 3));
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::BallSelect));
}

TEST_F(LedgerTest, GrantsWriteOnlyWhatChanges) {
    EXPECT_TRUE(Ledger::Grant(SkinKind::Ball, 4));
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(Ledger::Grant(SkinKind::Ball, 4));
    EXPECT_EQ(commits, 1) << "an owned item is not granted twice";
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::BallSelect)) << "a grant is not worn";

    EXPECT_TRUE(Ledger::GrantAndSelect(SkinKind::Ball, 5));
    EXPECT_EQ(commits, 2) << "owned and worn in one commit";
    EXPECT_TRUE(Ledger::Owns(SkinKind::Ball, 5));
    EXPECT_EQ(Raw(SaveKeys::BallSelect), 5);
    EXPECT_TRUE(Ledger::GrantAndSelect(SkinKind::Ball, 5));
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(Ledger::Balance(), 0) << "no gems change hands";
}

TEST_F(LedgerTest, OnlyAnOwnedItemIsWorn) {
    EXPECT_FALSE(Ledger::Select(SkinKind::Ball, 3));
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::BallSelect));
    EXPECT_TRUE(Ledger::Select(SkinKind::Ball, 1)) << "the plain look is every player's";
    Ledger::Grant(SkinKind::Ball, 3);
    EXPECT_TRUE(Ledger::Select(SkinKind::Ball, 3));
    EXPECT_EQ(Ledger::Selection(SkinKind::Ball, 4), 3);
}

struct SelectionCase {
    const char* name;
    int stored;
    bool owned;
    int count;
    int worn;
    bool said;
};

class LedgerSelectionTest : public LedgerTest,
                            public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(LedgerSelectionTest, WearsOnlyAnOwnedItemOfTheCatalogue) {
    const SelectionCase& c = GetParam();
    PlayerPrefs::SetInt(SaveKeys::BGSelect, c.stored);
    if (c.owned) PlayerPrefs::SetInt(SaveKeys::BGState(c.stored), 1);
    bh::test::LogCapture log;
    EXPECT_EQ(Ledger::Selection(SkinKind::BG, c.count), c.worn);
    EXPECT_EQ(log.Contains("\"BGSelect\" holds " + std::to_string(c.stored)), c.said) << log.text();
    EXPECT_EQ(Raw(SaveKeys::BGSelect), c.stored) << "reading stores nothing";
    // The shop stores the repair, so every scene sees the same choice.
    EXPECT_EQ(Ledger::RepairSelection(SkinKind::BG, c.count), c.worn);
    EXPECT_EQ(Raw(SaveKeys::BGSelect), c.worn);
}

INSTANTIATE_TEST_SUITE_P(Stored, LedgerSelectionTest,
                         ::testing::Values(SelectionCase{"OwnedItem", 3, true, 6, 3, false},
                                           SelectionCase{"PlainLook", 1, false, 6, 1, false},
                                           SelectionCase{"NotOwned", 3, false, 6, 1, true},
                                           SelectionCase{"Zero", 0, false, 6, 1, true},
                                           SelectionCase{"Negative", -4, false, 6, 1, true},
                                           SelectionCase{"BeyondTheCatalogue", 7, true, 6, 1, true},
                                           SelectionCase{"NoCatalogueButOwned", 9, true, 0, 9,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Progress, read by its rules, and the clear with its gems.

TEST_F(LedgerTest, AClearStoresStageStarsAndTheStageGemsInOneCommit) {
    PlayerPrefs::SetInt(SaveKeys::Stage, 4);
    PlayerPrefs::SetInt(SaveKeys::GemCount, 50);
    commits = 0;
    EXPECT_TRUE(SavedState::StoreClear(4, true, 2, 6));
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Raw(SaveKeys::Stage), 5);
    EXPECT_EQ(Raw(SaveKeys::Star(4)), 2);
    EXPECT_EQ(Ledger::Balance(), 56);
    // A replay of an earlier stage keeps "Stage" and still banks its gems.
    EXPECT_TRUE(SavedState::StoreClear(2, true, 3, 4));
    EXPECT_EQ(Raw(SaveKeys::Stage), 5);
    EXPECT_EQ(Ledger::Balance(), 60);
    EXPECT_EQ(commits, 2);
}

struct StageCase {
    const char* name;
    int stored;
    int read;   // SavedState::Stage()
    int after;  // "Stage" once that stage is cleared
};

class StageReadTest : public LedgerTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageReadTest, StageReadsAtLeastOneAndAClearNeverWraps) {
    const StageCase& c = GetParam();
    PlayerPrefs::SetInt(SaveKeys::Stage, c.stored);
    PlayerPrefs::SetInt(SaveKeys::GemCount, INT_MAX);
    EXPECT_EQ(SavedState::Stage(), c.read);
    EXPECT_TRUE(SavedState::StoreClear(c.read, true, 1, 3));
    EXPECT_EQ(Raw(SaveKeys::Stage), c.after);
    EXPECT_EQ(SavedState::Stage(), c.after);
    EXPECT_EQ(Ledger::Balance(), INT_MAX);
    // Outside three-star mode the clear sets "Stage" from the stage, saturating too.
    EXPECT_TRUE(SavedState::StoreClear(c.read, false, 1, 0));
    EXPECT_EQ(Raw(SaveKeys::Stage), SavedState::NextStage(c.read));
}

INSTANTIATE_TEST_SUITE_P(Stored, StageReadTest,
                         ::testing::Values(StageCase{"First", 1, 1, 2}, StageCase{"Zero", 0, 1, 2},
                                           StageCase{"Negative", -7, 1, 2},
                                           StageCase{"Lowest", INT_MIN, 1, 2},
                                           StageCase{"Last", INT_MAX, INT_MAX, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LedgerTest, StarsAndThePickReadWithinTheirRanges) {
    PlayerPrefs::SetInt(SaveKeys::Star(5), 7);
    PlayerPrefs::SetInt(SaveKeys::Star(6), INT_MIN);
    PlayerPrefs::SetInt(SaveKeys::Star(7), 2);
    EXPECT_EQ(SavedState::Stars(5), 3);
    EXPECT_EQ(SavedState::Stars(6), 0);
    EXPECT_EQ(SavedState::Stars(7), 2);
    EXPECT_EQ(SavedState::Stars(8), 1) << "a stage without stars reads the default";
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, -3);
    EXPECT_EQ(SavedState::PlayStageNum(), 1);
}

}  // namespace
