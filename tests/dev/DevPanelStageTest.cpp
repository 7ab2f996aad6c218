// The panel's stage control and gem shortcuts, in the committed scenes.
#include <gtest/gtest.h>

#include <string>

#include "dev/DevPanelFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/dev/DevelopPanel.h"
#include "game/menu/MainMenuManager.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"

namespace dev_test {
namespace {

// Lets a table row name the button to press.
enum class Press { Up1, Up10, Down1, Down10 };

// Calls the panel's handlers directly, so the stage tests cover their arithmetic and not the scene
// bindings.
void Do(DevelopPanel& panel, Press p) {
    switch (p) {
        case Press::Up1:
            panel.Up1Button();
            break;
        case Press::Up10:
            panel.Up10Button();
            break;
        case Press::Down1:
            panel.Down1Button();
            break;
        case Press::Down10:
            panel.Down10Button();
            break;
    }
}

TEST_F(DevPanelTest, StageButtonsNeverGoBelowStageOne) {
    ASSERT_NE(LoadMenu(), nullptr);
    DevelopPanel* panel = OpenFrom("Menu/DevButton");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_stageNum, nullptr);
    struct Case {
        int from;
        Press press;
        int want;
    };
    // Ten down from 5 would be -5 and is held at 1; from 11 it lands on 1 exactly, and from 12 it
    // gives 2 with no clamping. The last row shows that 120 is no upper limit.
    const Case cases[] = {
        {1, Press::Down10, 1},   {5, Press::Down10, 1}, {11, Press::Down10, 1},
        {12, Press::Down10, 2},  {1, Press::Down1, 1},  {2, Press::Down1, 1},
        {7, Press::Down1, 6},    {1, Press::Up1, 2},    {1, Press::Up10, 11},
        {120, Press::Up10, 130},
    };
    for (const Case& c : cases) {
        // Sets the number without touching the label. The fifth row starts from 1 while the label
        // still reads 2 from the row before, so a press must rewrite the label even when the
        // number stays the same.
        panel->StageNum = c.from;
        Do(*panel, c.press);
        EXPECT_EQ(panel->StageNum, c.want) << "from " << c.from;
        EXPECT_EQ(panel->m_stageNum->text, std::to_string(c.want)) << "from " << c.from;
    }
}

TEST_F(DevPanelTest, StartsOnTheSavedStage) {
    // Stored before loading, since the panel takes its starting stage from the save.
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 37);
    ASSERT_NE(LoadGame(), nullptr);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->StageNum, 37);
    EXPECT_EQ(panel->m_stageNum->text, "37");
    EXPECT_EQ(panel->currentABTest->text, "cohort-B");
}

TEST_F(DevPanelTest, StartingStage150StoresItAndTheGamePlaysRecord42) {
    ASSERT_NE(LoadMenu(), nullptr);
    DevelopPanel* panel = OpenFrom("Menu/DevButton");
    ASSERT_NE(panel, nullptr);
    // With nothing saved the panel starts at 1: fifteen presses give 151, and one down gives 150.
    for (int i = 0; i < 15; ++i) panel->Up10Button();
    panel->Down1Button();
    ASSERT_EQ(panel->StageNum, 150);
    panel->StartButton();
    Step();
    EXPECT_EQ(ActiveScene(), "Startup");
    // The start button writes both keys, the saved stage and the one picked to play.
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 150);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::PlayStageNum), 150);
    // The start-up scene lands in the game scene; load it here and look at what it plays.
    GameManager* gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    // The stage number and the record played are kept apart: the label shows 150 while record 42
    // is loaded.
    EXPECT_EQ(gm->realStageNum, 150);
    EXPECT_EQ(gm->StageNum, 42);
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(UIManager::Instance()->stageNumLabel->text, "150");
}

TEST_F(DevPanelTest, StageResetForgetsEverythingButStoresStageOne) {
    // Fills several unrelated keys, so the checks can tell a full wipe from a reset of the stage
    // alone.
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 500);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 40);
    bh::PlayerPrefs::SetInt(SaveKeys::PlayStageNum, 40);
    bh::PlayerPrefs::SetInt(SaveKeys::BallState(3), 1);
    ASSERT_NE(LoadGame(), nullptr);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    ASSERT_NE(panel, nullptr);
    panel->StageReset();
    Step();
    EXPECT_EQ(ActiveScene(), "Startup");
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::GemCount));
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::BallState(3)));
    // Opening the panel stored this key, so the reset must clear the panel's own settings too.
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::CM));
    // Unlike the HUD's own reset, the panel's stores the map's pick as well.
    EXPECT_TRUE(bh::PlayerPrefs::HasKey(SaveKeys::PlayStageNum));
    // The two stage keys are written after the wipe; in the other order they would be gone. The
    // default of -1 rules out a missing key.
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::PlayStageNum, -1), 1);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage, -1), 1);
}

// The gem buttons store the balance and refresh the counter of whichever scene is loaded.
TEST_F(DevPanelTest, GemButtonsSetTheBalanceAndTheCounterInBothScenes) {
    struct SceneCase {
        bool game;
        const char* button;
        const char* counter;
    };
    const SceneCase scenes[] = {{true, "HUD/DevButton", "HUD/GemCounter/Amount"},
                                {false, "Menu/DevButton", "Menu/GemCounter/Amount"}};
    for (const SceneCase& s : scenes) {
        // Set anew for both scenes, because the first pass ends with a balance of 0.
        bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 42);
        // The loaders return unrelated pointer types, and the conditional needs a common one.
        ASSERT_NE(s.game ? static_cast<void*>(LoadGame()) : static_cast<void*>(LoadMenu()),
                  nullptr);
        DevelopPanel* panel = OpenFrom(s.button);
        ASSERT_NE(panel, nullptr) << s.button;
        bh::GameObject* counter = Find(s.counter);
        ASSERT_NE(counter, nullptr) << s.counter;
        const bh::Text* label = counter->GetComponent<bh::Text>();
        ASSERT_NE(label, nullptr);
        // Confirms the counter starts at the stored 42, so the later 999 must come from the
        // button.
        EXPECT_EQ(label->text, "42") << s.counter;
        panel->Gem999();
        EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::GemCount), 999);
        EXPECT_EQ(label->text, "999") << s.counter;
        panel->Gem0();
        // Zero is stored as a value; the key is not removed.
        EXPECT_TRUE(bh::PlayerPrefs::HasKey(SaveKeys::GemCount));
        EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::GemCount, -1), 0);
        EXPECT_EQ(label->text, "0") << s.counter;
    }
}

}  // namespace
}  // namespace dev_test
