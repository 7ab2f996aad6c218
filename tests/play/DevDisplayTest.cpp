#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/track/ResultPanelController.h"
#include "game/ui/UIManager.h"

namespace play_test {
namespace {

class DevDisplayTest : public PlayTest {
protected:
    void StoreDisplayKeys() {
        bh::PlayerPrefs::SetInt(SaveKeys::PlayerShow, 1);
        bh::PlayerPrefs::SetInt(SaveKeys::CameraPosChange, 1);
        bh::PlayerPrefs::SetFloat(SaveKeys::CMFov, 33);
        bh::PlayerPrefs::SetFloat(SaveKeys::PosX, 4);
    }
    bool AnyCubeDrawn() const {
        for (bh::GameObject* go : gm->m_AddBlockList)
            if (go->GetComponent<bh::Renderer>()->enabled()) return true;
        return false;
    }
};

TEST_F(DevDisplayTest, StoredSettingsAreIgnoredOutsideDeveloperMode) {
    WriteSimpleStage(1, 2, 5);
    StoreDisplayKeys();
    Build();
    EXPECT_FALSE(gm->IsCM);
    EXPECT_TRUE(AnyCubeDrawn());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(DevDisplayTest, DeveloperModeAppliesThemBeforeTheFirstFrame) {
    WriteSimpleStage(1, 2, 5);
    StoreDisplayKeys();
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    Build();
    EXPECT_TRUE(gm->IsCM);
    EXPECT_FALSE(AnyCubeDrawn());  // "PlayerShow" = 1 hides the starting cubes
    EXPECT_FLOAT_EQ(camera->fieldOfView, 33);
    const bh::Vector3 p = rig->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 30);  // keys not stored keep the rig's own coordinate
    EXPECT_FLOAT_EQ(p.z, -11);
}

// Every developer key stored with a value that shows, then one build per "CM" value: only a
// "CM" other than 0 lets any of them through, and then all of them.
struct ModeCase {
    const char* name;
    int cm;
    bool applied;
};

class DevDisplayModeTest : public DevDisplayTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    static void StoreEveryKey() {
        using namespace SaveKeys;
        for (const char* key :
             {PlayerShow, ThumbShow, UIShow, BGColor, FloorColor, CameraPosChange, FPSShow})
            bh::PlayerPrefs::SetInt(key, 1);
        bh::PlayerPrefs::SetString(HexBGColor, "#FF0000");
        bh::PlayerPrefs::SetString(HexFLColor, "00FF00");
        bh::PlayerPrefs::SetFloat(CMFov, 33);
        bh::PlayerPrefs::SetFloat(PosX, 4);
        bh::PlayerPrefs::SetFloat(PosY, 5);
        bh::PlayerPrefs::SetFloat(PosZ, 6);
        bh::PlayerPrefs::SetFloat(RotX, 10);
        bh::PlayerPrefs::SetFloat(RotY, 20);
        bh::PlayerPrefs::SetFloat(RotZ, 0);
    }
};

TEST_P(DevDisplayModeTest, StoredKeysApplyOnlyWhenTheModeIsOn) {
    const ModeCase& c = GetParam();
    WriteSimpleStage(1, 2, 5);
    StoreEveryKey();
    bh::PlayerPrefs::SetInt(SaveKeys::CM, c.cm);
    Build({.withDevDisplay = true});
    const bool on = c.applied;
    EXPECT_EQ(gm->IsCM, on);
    EXPECT_EQ(AnyCubeDrawn(), !on);
    EXPECT_EQ(marker->activeSelf(), on);
    EXPECT_EQ(gm->IsThumb, on);
    EXPECT_EQ(thumb->gameObject()->activeSelf(), on);
    EXPECT_EQ(uiCamera->enabled(), !on);
    const bh::Color red{1, 0, 0, 1};
    const bh::Color green{0, 1, 0, 1};
    EXPECT_EQ(seaMat.color == red, on);
    EXPECT_EQ(camera->backgroundColor == red, on);
    EXPECT_EQ(floorRenderer->material()->color == green, on);
    EXPECT_EQ(floorSideRenderer->material()->color == green, on);
    EXPECT_FLOAT_EQ(camera->fieldOfView, on ? 33 : 60);
    const bh::Vector3 p = rig->transform()->position();
    const bh::Vector3 e = rig->transform()->eulerAngles();
    const bh::Vector3 wantP = on ? bh::Vector3{4, 5, 6} : bh::Vector3{0, 30, -11};
    const bh::Vector3 wantE = on ? bh::Vector3{10, 20, 0} : bh::Vector3{35, 0, 0};
    EXPECT_NEAR(p.x, wantP.x, 1e-4);
    EXPECT_NEAR(p.y, wantP.y, 1e-4);
    EXPECT_NEAR(p.z, wantP.z, 1e-4);
    EXPECT_NEAR(e.x, wantE.x, 1e-3);
    EXPECT_NEAR(e.y, wantE.y, 1e-3);
    EXPECT_NEAR(e.z, wantE.z, 1e-3);
    EXPECT_EQ(fps->activeSelf(), on);
    EXPECT_EQ(ui->m_tempBlockCountText->gameObject()->activeSelf(), on);
}

INSTANTIATE_TEST_SUITE_P(Table, DevDisplayModeTest,
                         ::testing::Values(ModeCase{"Off", 0, false}, ModeCase{"On", 1, true},
                                           ModeCase{"AnyOtherThanZero", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevDisplayTest, HiddenPlayerHidesOnlyTheStartingCubes) {
    WriteSimpleStage(1, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::PlayerShow, 1);
    Build({.withDevDisplay = true});
    EXPECT_FALSE(AnyCubeDrawn());
    EXPECT_TRUE(marker->activeSelf());
    // A cube that joins afterwards is drawn: the switch acted on the cubes it found, not on
    // the group as a whole.
    bh::GameObject* joiner = bh::GameObject::Create("Joiner", group->transform());
    joiner->tag = "Player";
    auto* joinerRenderer = joiner->AddComponent<bh::MeshRenderer>();
    gm->AddBlockObject(joiner, nullptr);
    Step(2);
    EXPECT_TRUE(joinerRenderer->enabled());
    EXPECT_TRUE(joiner->activeInHierarchy());
    // Showing the player again draws every cube and puts the marker away.
    gm->PlayerHide(true);
    EXPECT_FALSE(marker->activeSelf());
    for (bh::GameObject* go : gm->m_AddBlockList)
        EXPECT_TRUE(go->GetComponent<bh::Renderer>()->enabled()) << go->name;
}

struct BackgroundCase {
    const char* name;
    const char* stored;  // nullptr: no colour text stored at all
    bh::Color expected;
};

class BackgroundColourTest : public DevDisplayTest,
                             public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundColourTest, StoredTextBecomesTheSeaAndSkyColour) {
    const BackgroundCase& c = GetParam();
    WriteSimpleStage(1, 1, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::BGColor, 1);
    if (c.stored) bh::PlayerPrefs::SetString(SaveKeys::HexBGColor, c.stored);
    Build({.withDevDisplay = true});
    EXPECT_EQ(seaMat.color, c.expected);
    EXPECT_EQ(camera->backgroundColor, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundColourTest,
    ::testing::Values(BackgroundCase{"Missing", nullptr, bh::Color::white()},
                      BackgroundCase{"NotAColour", "sea blue", bh::Color::white()},
                      BackgroundCase{"Empty", "", bh::Color::white()},
                      BackgroundCase{"WithHash", "#FF0000", bh::Color{1, 0, 0, 1}},
                      BackgroundCase{"WithoutHash", "00ff00", bh::Color{0, 1, 0, 1}},
                      // The panel offers the short forms too; the stage reads them alike.
                      BackgroundCase{"Short", "#00f", bh::Color{0, 0, 1, 1}},
                      BackgroundCase{"ShortWithAlpha", "#f00f", bh::Color{1, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevDisplayTest, CameraOverrideWithNoStoredPoseKeepsTheRig) {
    WriteSimpleStage(1, 1, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::CameraPosChange, 1);
    Build({.withDevDisplay = true});
    const bh::Vector3 p = rig->transform()->position();
    const bh::Vector3 e = rig->transform()->eulerAngles();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 30, 1e-4);
    EXPECT_NEAR(p.z, -11, 1e-4);
    EXPECT_NEAR(e.x, 35, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(DevDisplayTest, FloorColourReachesTheFinishHole) {
    WriteGroup({{}});
    WriteSegment("Seg", 0, 100, {}, true);
    WriteRecord(
        1, {"Seg"},
        R"("BallList": [5], "mapSpeedList": [8], "cameraLevelList": [1], "powerList": [40])");
    Build({.withDevDisplay = true});
    ASSERT_NE(ui->resultPanel.get(), nullptr);
    bh::GameObject* rim = bh::GameObject::Create("Rim", ui->resultPanel->transform());
    auto* rimRenderer = rim->AddComponent<bh::MeshRenderer>();
    bh::Material rimMat;
    rimRenderer->SetMaterial(&rimMat);
    const bh::Color colour{0.25f, 0.5f, 0.75f, 1};
    gm->FloorColorChange(false, colour);  // the flag is not looked at
    EXPECT_EQ(floorRenderer->material()->color, colour);
    EXPECT_EQ(floorSideRenderer->material()->color, colour);
    EXPECT_EQ(rimRenderer->material()->color, colour);
}

TEST_F(DevDisplayTest, FingerImageShownFromTheStoreAndPutAwayByItsSwitch) {
    WriteSimpleStage(1, 1, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::ThumbShow, 1);
    Build({.withDevDisplay = true});
    ASSERT_TRUE(gm->IsThumb);
    EXPECT_TRUE(thumb->gameObject()->activeSelf());
    gm->ThumbHide(false);
    EXPECT_FALSE(gm->IsThumb);
    EXPECT_FALSE(thumb->gameObject()->activeSelf());
}

// The finger image goes where the pointer is, frame by frame, only while it is shown in the
// mode.
TEST_F(DevDisplayTest, FingerImageFollowsThePointerOnlyWhileShownInTheMode) {
    WriteSimpleStage(1, 1, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::ThumbShow, 1);
    Build({.withDevDisplay = true});
    auto pointAt = [this](float x, float y) {
        bh::InputSystem::Get().frame().position = {x, y};
        gm->Update();
        return thumb->transform()->position();
    };
    const bh::Vector3 a = pointAt(100, 200);
    const bh::Vector3 b = pointAt(400, 900);
    EXPECT_GT(b.x, a.x);
    EXPECT_GT(b.y, a.y);
    EXPECT_EQ(pointAt(100, 200), a);
    gm->ThumbHide(false);
    const bh::Vector3 still = thumb->transform()->position();
    EXPECT_EQ(pointAt(400, 900), still);
    gm->ThumbHide(true);
    gm->IsCM = false;
    EXPECT_EQ(pointAt(400, 900), still);
}

TEST_F(DevDisplayTest, QuitFromTheGameSceneTurnsTheModeOffAndKeepsProgress) {
    WriteSimpleStage(1, 1, 5);
    using namespace SaveKeys;
    for (const char* key :
         {CM, PlayerShow, ThumbShow, UIShow, BGColor, FloorColor, CameraPosChange, FPSShow})
        bh::PlayerPrefs::SetInt(key, 1);
    bh::PlayerPrefs::SetString(HexBGColor, "#112233");
    bh::PlayerPrefs::SetFloat(CMFov, 40);
    bh::PlayerPrefs::SetFloat(PosX, 4);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 9);
    bh::PlayerPrefs::SetInt(GemCount, 120);
    Build({.withDevDisplay = true});
    world->ApplicationQuit();
    for (const char* key : {CM, PlayerShow, ThumbShow, UIShow, BGColor, FloorColor})
        EXPECT_EQ(bh::PlayerPrefs::GetInt(key, -1), 0) << key;
    for (const char* key : {HexBGColor, HexFLColor, CameraPosChange, CMFov, FPSShow})
        EXPECT_FALSE(bh::PlayerPrefs::HasKey(key)) << key;
    EXPECT_FLOAT_EQ(bh::PlayerPrefs::GetFloat(PosX), 4.0f);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 9);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(GemCount), 120);
}

}  // namespace
}  // namespace play_test
