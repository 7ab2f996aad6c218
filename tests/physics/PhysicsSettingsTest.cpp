#include <gtest/gtest.h>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Layers.h"
#include "support/WorldFixture.h"

namespace bh::test {

class PhysicsSettingsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
    }
    void TearDown() override {
        for (int i : {8, 9}) Layers::SetName(i, "");
        WorldTest::TearDown();
    }
};

TEST_F(PhysicsSettingsTest, NamesLayersAndIgnoresPairs) {
    WriteFile("Settings/Physics.json", R"({"$type": "PhysicsSettings",
        "layers": [{"index": 8, "name": "Wall"}, {"index": 9, "name": "FinishBall"}],
        "ignoredPairs": [{"a": "FinishBall", "b": "FinishBall"}]})");
    EXPECT_TRUE(PhysicsSettings::LoadAndApply());
    EXPECT_EQ(Layers::NameToLayer("Wall"), 8);
    auto* physics = world->GetSystem<PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsSettingsTest, BadEntriesAreReportedAndTheRestApplies) {
    WriteFile("Settings/Physics.json", R"({"$type": "PhysicsSettings",
        "layers": [{"index": 40, "name": "Far"}, {"index": 8, "name": "Wall"}],
        "ignoredPairs": [{"a": "Wall", "b": "Nowhere"}]})");
    LogCapture log;
    EXPECT_FALSE(PhysicsSettings::LoadAndApply());
    EXPECT_EQ(Layers::NameToLayer("Wall"), 8);
    EXPECT_EQ(Layers::NameToLayer("Far"), -1);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(PhysicsSettingsTest, NoFileKeepsTheDefaults) {
    EXPECT_TRUE(PhysicsSettings::LoadAndApply());
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
}

}  // namespace bh::test
