#include <gtest/gtest.h>

#include <filesystem>

#include "TestComponents.h"
#include "engine/platform/Paths.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScenePreload.h"
#include "support/WorldFixture.h"

namespace bh::test {
namespace {

// A record and a template named by a component's fields, a template cloned twice, and
// strings that are no assets: an object path and a plain text.
const char* const kScene = R"({"objects": [
    {"name": "Keeper", "components": [{"type": "Holder", "count": 2, "label": "Records/R1",
        "target": "Other", "record": "Records/R1", "peer": {"asset": "Prefabs/Peer"}}]},
    {"name": "Other", "prefab": "Prefabs/Cube", "children": [{"prefab": "Prefabs/Cube"}]}]})";

struct ListCase {
    const char* name;
    const char* scene;
    bool withFields;
    std::vector<std::pair<std::string, std::string>> expected;  // path, type
};

class ScenePreloadListTest : public WorldTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ScenePreloadListTest, ListsEachAssetOnceWithItsType) {
    std::string error;
    const auto scene = ParseJsonText(GetParam().scene, error);
    ASSERT_TRUE(scene) << error;
    std::vector<std::pair<std::string, std::string>> listed;
    for (const PreloadItem& item : ListPreloads(*scene, GetParam().withFields)) {
        listed.emplace_back(item.path, item.type->name());
    }
    EXPECT_EQ(listed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenePreloadListTest,
    ::testing::Values(ListCase{"TemplatesOnly", kScene, false, {{"Prefabs/Cube", "GameObject"}}},
                      ListCase{"WithFields",
                               kScene,
                               true,
                               {{"Records/R1", "Record"},
                                {"Prefabs/Peer", "GameObject"},
                                {"Prefabs/Cube", "GameObject"}}},
                      // No type, no fields to tell an asset from a text.
                      ListCase{"UnknownComponentType",
                               R"({"objects": [{"name": "X", "components": [
                                   {"type": "NoSuchType", "record": "Records/Gone"}]}]})",
                               true,
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

class SlicedLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
        WriteFile("Prefabs/Cube.json", R"({"name": "Cube", "components": [{"type": "Holder"}]})");
        WriteFile("Prefabs/Peer.json", R"({"name": "Peer", "components": [{"type": "Holder"}]})");
        WriteFile("Records/R1.json", R"({"$type": "Record", "numbers": [1, 2, 3]})");
        WriteFile("Scenes/Empty.json", R"({"objects": []})");
        WriteFile("Scenes/Sliced.json", kScene);
        SceneManager::SetBuildList({"Empty", "Sliced"}, TempDir() + "/Scenes");
        SceneManager::LoadScene("Empty");
        Step(1, 0.0f);
    }

    // Steps until the held-back load is ready; the number of frames it took.
    int FramesUntilReady(AsyncOperation* op) {
        int frames = 0;
        while (op->progress() < 0.9f && frames < 100) {
            Step(1, 0.0f);
            ++frames;
        }
        return frames;
    }

    void Activate(AsyncOperation* op) {
        op->allowSceneActivation = true;
        Step(1, 0.0f);
        ASSERT_TRUE(op->isDone());
    }

    static void ExpectBuilt() {
        GameObject* keeper = GameObject::Find("Keeper");
        ASSERT_NE(keeper, nullptr);
        auto* holder = keeper->GetComponent<Holder>();
        ASSERT_NE(holder->record, nullptr);
        EXPECT_EQ(holder->record->numbers, (std::vector<int>{1, 2, 3}));
        EXPECT_NE(holder->peer.get(), nullptr);
        EXPECT_EQ(holder->target.get(), GameObject::Find("Other"));
        ASSERT_NE(GameObject::Find("Other"), nullptr);
        EXPECT_EQ(GameObject::Find("Other")->transform()->childCount(), 1);
    }
};

TEST_F(SlicedLoadTest, LoadsOneAssetAFrameAndBuildsFromTheCache) {
    world->sceneLoading().sliceLoads = true;
    AsyncOperation* op = SceneManager::LoadSceneAsync("Sliced");
    op->allowSceneActivation = false;
    // Read, parse, then the three assets of the list, one a frame.
    EXPECT_EQ(FramesUntilReady(op), 5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Empty");
    // Gone from disk: the build can only have them from the cache.
    std::filesystem::remove_all(TempDir() + "/Prefabs");
    std::filesystem::remove_all(TempDir() + "/Records");
    Activate(op);
    ExpectBuilt();
    EXPECT_EQ(world->contentErrorCount(), 0) << world->firstContentError();
}

TEST_F(SlicedLoadTest, BuildsTheSameSceneEitherWay) {
    for (const bool slice : {false, true}) {
        SCOPED_TRACE(slice ? "sliced" : "in one frame");
        world->sceneLoading().sliceLoads = slice;
        AsyncOperation* op = SceneManager::LoadSceneAsync("Sliced");
        op->allowSceneActivation = false;
        FramesUntilReady(op);
        Activate(op);
        ExpectBuilt();
        EXPECT_EQ(world->contentErrorCount(), 0) << world->firstContentError();
    }
}

TEST_F(SlicedLoadTest, MissingAssetIsReportedOnceByTheBuild) {
    std::filesystem::remove_all(TempDir() + "/Records");
    world->sceneLoading().sliceLoads = true;
    AsyncOperation* op = SceneManager::LoadSceneAsync("Sliced");
    op->allowSceneActivation = false;
    FramesUntilReady(op);
    EXPECT_EQ(world->contentErrorCount(), 0);  // the load ahead says nothing
    Activate(op);
    EXPECT_EQ(world->contentErrorCount(), 1);
    EXPECT_NE(world->firstContentError().find("Keeper"), std::string::npos)
        << world->firstContentError();
    EXPECT_NE(world->firstContentError().find("Records/R1"), std::string::npos)
        << world->firstContentError();
}

}  // namespace
}  // namespace bh::test
