// What the publisher SDK and the analytics service hear about an attempt: one start notice
// when the player taps to start (none for the run that follows a rewarded revive), and one
// result notice to each whatever way the attempt ends. Stage 125 plays record 17, so a notice
// that names the record instead of the player's stage shows.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"

namespace play_test {
namespace {

enum class Ending {
    ClearAtTheHole,
    ShortAtTheHole,
    LastCubeLost,
    // Enough balls, then the last cube goes while the end sequence waits.
    LastCubeLostAfterTheSpeedLine,
};

struct NoticeCase {
    const char* name;
    bool revived;         // the attempt is the re-entry after a rewarded revive
    bool videoAvailable;  // a revive can be offered
    Ending ending;
    bool win;
};

class ProgressionNoticeTest : public PlayTest, public ::testing::WithParamInterface<NoticeCase> {
protected:
    static constexpr int kStage = 125;
    static constexpr int kRecord = 17;  // 125 mod 114 + 6
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }
};

TEST_P(ProgressionNoticeTest, OneStartAndOneResultPerAttempt) {
    const NoticeCase& c = GetParam();
    using Call = bh::FakePublisherSdk::Call;
    WriteSimpleStage(kRecord, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, kStage);
    if (c.revived) bh::PlayerPrefs::SetInt(SaveKeys::Revive, 1);
    publisher->videoAvailable = c.videoAvailable;
    Build({.isDebug = false});
    ASSERT_EQ(gm->realStageNum, kStage);
    ASSERT_EQ(gm->StageNum, kRecord);
    EXPECT_EQ(publisher->Count(Call::GameStarted), 0) << "nothing is sent before the run";
    EXPECT_TRUE(analytics->events.empty());

    if (c.revived) {
        Run(3.5f);  // the countdown starts the run by itself
    } else {
        gm->TapToGameStart();
    }
    ASSERT_EQ(gm->_state, GameState::Playing);
    const int starts = c.revived ? 0 : 1;
    ASSERT_EQ(publisher->Count(Call::GameStarted), starts);
    ASSERT_EQ(analytics->events.size(), static_cast<size_t>(starts));
    if (starts) {
        EXPECT_EQ(publisher->CallsOf(Call::GameStarted)[0].level, "125");
        EXPECT_EQ(analytics->events[0].status, bh::ProgressionStatus::Start);
        EXPECT_EQ(analytics->events[0].progression, "125");
    }

    auto loseEveryCube = [this] {
        while (!gm->m_AddBlockList.empty())
            gm->BlockRemove(gm->m_AddBlockList[0], gm->m_AddBlockRigidbodyList[0]);
    };
    if (c.ending == Ending::LastCubeLost) {
        loseEveryCube();
    } else {
        const int balls = c.ending == Ending::ShortAtTheHole ? 4 : 5;
        for (int i = 0; i < balls; ++i) gm->GoalInBallFunc();
        gm->SetMoveOnOff(false);
        if (c.ending == Ending::LastCubeLostAfterTheSpeedLine) {
            Run(0.5f);
            ASSERT_EQ(gm->_state, GameState::End);
            loseEveryCube();
        }
    }
    // Past the end sequence, the star effects and the whole revive offer: nothing more comes.
    Run(12.0f);

    const auto finished = publisher->CallsOf(Call::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].levelCompleted, c.win);
    EXPECT_EQ(finished[0].score, kStage);
    EXPECT_EQ(finished[0].level, "125");
    ASSERT_EQ(analytics->events.size(), static_cast<size_t>(starts + 1));
    EXPECT_EQ(analytics->events.back().status,
              c.win ? bh::ProgressionStatus::Complete : bh::ProgressionStatus::Fail);
    EXPECT_EQ(analytics->events.back().progression, "125");
    EXPECT_EQ(publisher->Count(Call::GameStarted), starts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressionNoticeTest,
    ::testing::Values(
        NoticeCase{"Clear", false, true, Ending::ClearAtTheHole, true},
        NoticeCase{"ShortWithReviveOffer", false, true, Ending::ShortAtTheHole, false},
        NoticeCase{"ShortWithoutVideo", false, false, Ending::ShortAtTheHole, false},
        NoticeCase{"LastCubeLostWithReviveOffer", false, true, Ending::LastCubeLost, false},
        NoticeCase{"LastCubeLostWithoutVideo", false, false, Ending::LastCubeLost, false},
        NoticeCase{"RevivedClear", true, true, Ending::ClearAtTheHole, true},
        NoticeCase{"RevivedShort", true, true, Ending::ShortAtTheHole, false},
        NoticeCase{"RevivedLastCubeLost", true, true, Ending::LastCubeLost, false},
        NoticeCase{"LastCubeLostAfterTheSpeedLine", false, true,
                   Ending::LastCubeLostAfterTheSpeedLine, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
