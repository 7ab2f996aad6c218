// What stage set-up hands the renderer: the theme's sky on the camera and the sea, and the
// outline that sets the group apart from loose cubes.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/GameManager.h"

namespace play_test {
namespace {

struct SkyCase {
    const char* name;
    const char* fields;  // more of the theme's JSON
    bool gradient;
};

class StageLookTest : public PlayTest, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(StageLookTest, TheThemesSkyGoesOnTheCameraAndTheSea) {
    WriteFile("Data/Theme.json", std::string(R"({"$type": "MaterialData",
        "materailDataList": [{"bgColor": "#102030", "TopColor": "#00FF00",
                              "sizeUpTextColor": "#FFFF00", "playerColor": "#FF8000",
                              "FinishColor": "#0000FF")") +
                                     GetParam().fields + R"(}],
        "FeverColorList": ["#FF0000", "#00FFFF"]})");
    WriteSimpleStage(1, 3, 5);
    Build({.withDevDisplay = true});
    const bh::Color horizon = *bh::Color::FromHex("#102030");
    EXPECT_EQ(camera->backgroundColor, horizon);
    EXPECT_EQ(camera->skyHorizonColor, horizon);
    const bh::CameraFrame frame = camera->BuildFrame();
    EXPECT_EQ(frame.sky, GetParam().gradient);
    if (GetParam().gradient) {
        EXPECT_EQ(frame.skyTop, bh::Color(0, 0, 1, 1));
        EXPECT_EQ(frame.skyBottom, bh::Color(0, 1, 0, 1));
        EXPECT_EQ(seaMat.color, bh::Color(0, 1, 0, 1)) << "the sea must match the sky's foot";
    } else {
        // An older catalogue: the plain background, as before gradients.
        EXPECT_EQ(frame.skyTop, horizon);
        EXPECT_EQ(frame.skyBottom, horizon);
        EXPECT_EQ(seaMat.color, horizon);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Themes, StageLookTest,
    ::testing::Values(SkyCase{"Older", "", false},
                      SkyCase{"Gradient",
                              R"(, "skyTopColor": "#0000FF", "skyBottomColor": "#00FF00")", true}),
    [](const auto& info) { return std::string(info.param.name); });

class GroupOutlineTest : public PlayTest {};

// Every starting cube, and the material a joining cube takes, wear the outline.
TEST_F(GroupOutlineTest, TheWholeGroupIsOutlined) {
    WriteSimpleStage(1, 3, 5);
    Build();
    ASSERT_EQ(gm->m_AddBlockList.size(), 3u);
    for (bh::GameObject* cube : gm->m_AddBlockList) {
        auto* r = cube->GetComponent<bh::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->sharedMaterial, nullptr);
        EXPECT_GT(r->sharedMaterial->outlineColor.a, 0.0f) << cube->name;
        EXPECT_GT(r->sharedMaterial->outlineWidth, 0.0f);
    }
    ASSERT_NE(gm->playerMat, nullptr);
    EXPECT_GT(gm->playerMat->outlineColor.a, 0.0f);
}

}  // namespace
}  // namespace play_test
