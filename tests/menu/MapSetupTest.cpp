// The map as the menu opens: which decade each pattern shows, where the current stage is
// placed, what the set-up recycling does below stage 1, and how each button looks.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/content/SaveKeys.h"
#include "game/menu/CurrentStageLine.h"
#include "game/menu/MainMenuMapController.h"
#include "game/menu/StageNumberBTN.h"

namespace menu_test {
namespace {

std::vector<int> Range(int first, int count) {
    std::vector<int> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), first);
    return v;
}

struct NumberingCase {
    int current;
    std::vector<int> pattern0;
    int highlightIndex;  // the button of pattern 0 placed on the line
    std::vector<int> pattern1;
};

class MapNumberingTest : public MapTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(MapNumberingTest, PatternZeroHoldsTheCurrentDecadeAndItsStageSitsOnTheLine) {
    const NumberingCase& c = GetParam();
    BuildMap(c.current);
    EXPECT_EQ(Numbers(0), c.pattern0);
    EXPECT_EQ(Numbers(1), c.pattern1);
    StageNumberBTN* highlighted = ButtonAt(0, c.highlightIndex);
    EXPECT_EQ(highlighted->nstageNum, c.current);
    EXPECT_NEAR(Z(highlighted), kLineZ, 1e-3f);
    EXPECT_TRUE(highlighted->selectObject->activeSelf());
    EXPECT_EQ(highlighted->stageNumText->text, std::to_string(c.current));
    // Patterns keep their spacing: the whole map moved as one.
    const std::vector<float> z = PatternZs();
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(z[i] - z[i - 1], 320.0f, 1e-3f) << "pattern " << i;
}

INSTANTIATE_TEST_SUITE_P(Decades, MapNumberingTest,
                         ::testing::Values(NumberingCase{10, Range(1, 10), 9, Range(11, 10)},
                                           NumberingCase{11, Range(11, 10), 0, Range(21, 10)},
                                           NumberingCase{37, Range(31, 10), 6, Range(41, 10)}),
                         [](const auto& info) {
                             return "Stage" + std::to_string(info.param.current);
                         });

TEST_F(MapTest, TheLastPatternGoesBelowTheFirstAtSetUpWhenItLiesBeyondTheFarEnd) {
    // Stage 11 puts pattern 0 at z 70 and the last pattern at 1350, past the far end: it is
    // numbered as the decade before pattern 0 and placed below it.
    BuildMap(11);
    EXPECT_EQ(Numbers(4), Range(1, 10));
    EXPECT_NEAR(PatternZs()[4], PatternZs()[0] - 320.0f, 1e-3f);
    for (int k = 0; k < kButtons; ++k) EXPECT_TRUE(ButtonAt(4, k)->gameObject()->activeSelf());
}

TEST_F(MapTest, ButtonsRenumberedBelowStageOneAreHidden) {
    BuildMap(1);
    EXPECT_EQ(Numbers(4), Range(-9, 10));
    for (int k = 0; k < kButtons; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(ButtonAt(4, k)->gameObject()->activeSelf());
        EXPECT_TRUE(ButtonAt(0, k)->gameObject()->activeSelf());
    }
    EXPECT_NEAR(PatternZs()[4], PatternZs()[0] - 320.0f, 1e-3f);
}

TEST_F(MapTest, TheLineNotesTheCurrentStageAsTheMapOpens) {
    BuildMap(14);
    Run(0.1f);
    EXPECT_EQ(map->MinLineStageNum, 14);
    EXPECT_EQ(line->minObjectBtn.get(), ButtonOf(14)->gameObject());
}

struct LookCase {
    const char* name;
    int stage;
    int stored;  // -1: nothing stored
    const char* look;
    std::vector<bool> fullStars;
    bool starsShown;
    bool marker;
    bool open;
};

TEST_F(MapTest, ButtonsLookClearedCurrentOrLocked) {
    const std::vector<LookCase> cases = {
        {"cleared, nothing stored: one star",
         3,
         -1,
         "clear",
         {true, false, false},
         true,
         false,
         true},
        {"cleared with three stars", 2, 3, "clear", {true, true, true}, true, false, true},
        {"cleared with none", 1, 0, "clear", {false, false, false}, true, false, true},
        {"a stored count past the stars", 4, 99, "clear", {true, true, true}, true, false, true},
        {"a negative stored count", 6, -5, "clear", {false, false, false}, true, false, true},
        {"current: its stars untouched", 7, 3, "green", {false, false, false}, true, true, true},
        {"later: no stars", 8, 2, "gray", {false, false, false}, false, false, false},
    };
    for (const LookCase& c : cases)
        if (c.stored != -1) Store(SaveKeys::Star(c.stage), c.stored);
    BuildMap(7);
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        StageNumberBTN* b = ButtonOf(c.stage);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->buttonRenderer.get(), nullptr);
        EXPECT_EQ(b->buttonRenderer->sharedMaterial->name, c.look);
        ASSERT_EQ(b->starsprite.size(), 3u);
        for (size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(b->starsprite[s]->sprite == fullStar, c.fullStars[s]) << "star " << s;
            EXPECT_EQ(b->starsprite[s]->enabled(), c.starsShown) << "star " << s;
        }
        EXPECT_EQ(b->selectObject->activeSelf(), c.marker);
        EXPECT_EQ(b->isAbleStage, c.open);
    }
}

TEST_F(MapTest, ARecycledButtonTakesTheLookOfItsNewNumber) {
    BuildMap(12);
    StageNumberBTN* b = ButtonOf(12);
    ASSERT_NE(b, nullptr);
    b->SetStageNumber(30);
    EXPECT_EQ(b->buttonRenderer->sharedMaterial->name, "gray");
    EXPECT_FALSE(b->selectObject->activeSelf());
    EXPECT_FALSE(b->isAbleStage);
    b->SetStageNumber(3);
    EXPECT_EQ(b->buttonRenderer->sharedMaterial->name, "clear");
    EXPECT_TRUE(b->starsprite[0]->enabled());
    EXPECT_EQ(b->stageNumText->text, "3");
}

}  // namespace
}  // namespace menu_test
