#include <gtest/gtest.h>

#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "game/content/MaterialData.h"
#include "game/content/StageData.h"
#include "support/WorldFixture.h"

namespace {

class StageDataTest : public bh::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        bh::Paths::SetAssetsDirectory(TempDir());
        WriteFile("Prefabs/Group.json", R"({"name": "Group"})");
        WriteFile("Prefabs/Seg.json", R"({"name": "Seg", "children": [{"name": "Goal"}]})");
    }
};

TEST_F(StageDataTest, OneSegmentRecordLoadsQuietlyWithDefaults) {
    WriteFile("StageData/AB_Stage_NewLeveling/StageData_1.json", R"({
        "$type": "StageData",
        "Playerobj": {"asset": "Prefabs/Group"},
        "levelList": [{"asset": "Prefabs/Seg"}],
        "BallList": [12], "mapSpeedList": [9], "cameraLevelList": [1], "powerList": [40],
        "m_index": 2, "start1Count": 3, "start2Count": 6, "start3Count": 9
    })");
    bh::test::LogCapture log;
    auto* stage = bh::Resources::Load<StageData>("StageData/AB_Stage_NewLeveling/StageData_1");
    ASSERT_NE(stage, nullptr) << log.text();
    EXPECT_TRUE(log.text().empty()) << log.text();
    EXPECT_EQ(stage->Playerobj->name, "Group");
    ASSERT_EQ(stage->levelList.size(), 1u);
    EXPECT_EQ(stage->cameraLevelList[0], CameraLevel::Middle);
    EXPECT_EQ(stage->powerList[0], 40.0f);
    EXPECT_EQ(stage->HoleSpeed, 3.0f);  // the record's default
    EXPECT_FALSE(stage->isHoleMove);
    EXPECT_EQ(stage->start3Count, 9);
}

TEST_F(StageDataTest, ThemeCatalogueColoursStartBlackAndTransparent) {
    WriteFile("Data/MaterialData.json", R"({
        "$type": "MaterialData",
        "materailDataList": [{"bgColor": "#3366FF", "playerColor": [1, 0.5, 0]}, {}],
        "FeverColorList": ["#FF0000", "#00FF00"]
    })");
    auto* data = bh::Resources::Load<MaterialData>("Data/MaterialData");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->materailDataList.size(), 2u);
    EXPECT_EQ(data->materailDataList[0].playerColor, bh::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(data->materailDataList[1].bgColor, bh::Color(0, 0, 0, 0));
    EXPECT_EQ(data->FeverColorList.size(), 2u);
    EXPECT_TRUE(data->skinMaterailList.empty());
}

}  // namespace
