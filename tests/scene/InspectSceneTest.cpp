// Building a scene for a look only: the content check builds the game scene this way, where
// a single Awake would start a whole stage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

namespace bh::test {

// Counts every lifecycle call it gets.
class InspectSpy : public Behaviour {
    BH_TYPE(InspectSpy, Behaviour)
public:
    static int& Calls() {
        static int calls = 0;
        return calls;
    }
    void Awake() override { ++Calls(); }
    void OnEnable() override { ++Calls(); }
    void OnDisable() override { ++Calls(); }
    void OnDestroy() override { ++Calls(); }
};

BH_REFLECT(InspectSpy) {}

class InspectSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
        InspectSpy::Calls() = 0;
        WriteFile("Prefabs/Spied.json", R"({"name": "Spied",
            "components": [{"type": "InspectSpy"}],
            "children": [{"name": "Inner", "components": [{"type": "InspectSpy"}]}]})");
        // Loaded ahead: a template stays in the world once loaded, and the tests count
        // the world's objects.
        ASSERT_NE(Resources::Load<GameObject>("Prefabs/Spied"), nullptr);
    }
};

TEST_F(InspectSceneTest, BuildsEverythingWithoutALifecycleAndLeavesNothing) {
    const auto j = nlohmann::json::parse(R"({"objects": [
        {"name": "Root", "components": [{"type": "InspectSpy"},
                                        {"type": "Holder", "target": "Root/Child"}],
         "children": [{"name": "Child", "components": [{"type": "InspectSpy"}]},
                      {"name": "Off", "active": false,
                       "components": [{"type": "InspectSpy"}]}]},
        {"prefab": "Prefabs/Spied"}]})");
    GameObject::Create("Bystander");
    const size_t before = world->objectCount();
    const size_t activeRoots = SceneManager::GetActiveScene().rootObjects().size();
    std::vector<std::string> seen;
    int holderAwakes = -1;
    ObjectBuilder::InspectScene(j, "Scenes/Look.json", [&](const Scene& scene) {
        for (const GameObject* root : scene.rootObjects()) seen.push_back(root->name);
        const GameObject* root = scene.rootObjects().front();
        const auto* holder = root->GetComponent<Holder>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->target.get(), root->transform()->Find("Child")->gameObject());
        holderAwakes = holder->awakeCount;
        // Not in a loaded scene, so the game cannot find it.
        EXPECT_EQ(GameObject::Find("Root"), nullptr);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "Spied"}));
    EXPECT_EQ(holderAwakes, 0);
    EXPECT_EQ(InspectSpy::Calls(), 0);
    EXPECT_EQ(world->objectCount(), before);
    EXPECT_EQ(SceneManager::GetActiveScene().rootObjects().size(), activeRoots);
    // The world goes on as before: a new object still gets its calls.
    GameObject::Create("After")->AddComponent<InspectSpy>();
    EXPECT_EQ(InspectSpy::Calls(), 2);  // Awake, OnEnable
}

TEST_F(InspectSceneTest, ABrokenFileThrowsNamingTheFieldAndLeavesNothing) {
    const auto j = nlohmann::json::parse(R"({"objects": [
        {"name": "Root", "components": [{"type": "InspectSpy"}]},
        {"name": "Bad", "components": [{"type": "Holder", "target": "Root/Nowhere"}]}]})");
    const size_t before = world->objectCount();
    bool inspected = false;
    try {
        ObjectBuilder::InspectScene(j, "Scenes/Bad.json", [&](const Scene&) { inspected = true; });
        FAIL() << "no error";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Scenes/Bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find("target"), std::string::npos) << what;
        EXPECT_NE(what.find("Root/Nowhere"), std::string::npos) << what;
    }
    EXPECT_FALSE(inspected);
    EXPECT_EQ(InspectSpy::Calls(), 0);
    EXPECT_EQ(world->objectCount(), before);
}

// An inspection that fails (a check that throws) still cleans up after itself.
TEST_F(InspectSceneTest, AnInspectionThatThrowsLeavesNothing) {
    const auto j = nlohmann::json::parse(R"({"objects": [{"prefab": "Prefabs/Spied"}]})");
    const size_t before = world->objectCount();
    EXPECT_THROW(ObjectBuilder::InspectScene(j, "Scenes/Look.json",
                                             [](const Scene&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(world->objectCount(), before);
    EXPECT_EQ(InspectSpy::Calls(), 0);
    GameObject::Create("After")->AddComponent<InspectSpy>();
    EXPECT_EQ(InspectSpy::Calls(), 2);
}

}  // namespace bh::test
