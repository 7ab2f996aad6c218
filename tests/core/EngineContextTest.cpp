#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace bh::test {
namespace {

// What a test changes in the engine's state, all of it in the context current at the time.
class EngineContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        outerWorld = std::make_unique<World>();
        PlayerPrefs::Install(KeyValueStore::OpenInMemory());
        PlayerPrefs::SetInt("coins", 12);
        auto bridge = std::make_unique<FakeAndroidBridge>();
        fakeBridge = bridge.get();
        Services::SetAndroid(std::move(bridge));
        Time::SetTimeScale(0.5f);
        Screen::Set(100, 200);
        Application::Quit();
    }
    void TearDown() override {
        Services::Reset();
        PlayerPrefs::Install(nullptr);
        Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
        outerWorld.reset();
    }
    std::unique_ptr<World> outerWorld;
    FakeAndroidBridge* fakeBridge = nullptr;
};

TEST_F(EngineContextTest, FreshContextStartsCleanAndLeavesTheOuterOneAsItWas) {
    {
        EngineContext fresh;
        EXPECT_EQ(World::Current(), nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
        EXPECT_NE(&Services::Android(), fakeBridge);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
        EXPECT_FALSE(Application::quitRequested());

        // Changes made here stay here.
        PlayerPrefs::SetInt("coins", 99);
        Time::SetTimeScale(2.0f);
        World inner;
        EXPECT_EQ(World::Current(), &inner);
        EXPECT_EQ(&inner.context(), &fresh);
    }
    EXPECT_EQ(World::Current(), outerWorld.get());
    EXPECT_EQ(&outerWorld->context(), &EngineContext::Current());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 12);
    EXPECT_EQ(&Services::Android(), fakeBridge);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Screen::width(), 100);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(EngineContextTest, TearingDownReleasesIntoTheContextsOwnTablesOnly) {
    // An object of the outer context, and its ref, must survive an inner context's teardown,
    // whose built-in meshes and default materials release their object slots as they go.
    GameObject* keeper = GameObject::Create("Keeper");
    Ref<GameObject> ref(keeper);
    {
        EngineContext fresh;
        World inner;
        // Slots past any the outer context has, so a mix-up of tables cannot pass by luck.
        for (int i = 0; i < 64; ++i) GameObject::Create("Filler");
        ASSERT_NE(Mesh::Builtin(BuiltinMesh::Cube), nullptr);
        EXPECT_EQ(DefaultMaterials::Lit().name, "Default-Lit");
    }
    EXPECT_EQ(ref.get(), keeper);
    // The outer context's built-ins are its own, alive in its own slot table.
    Ref<Mesh> cube(Mesh::Builtin(BuiltinMesh::Cube));
    Ref<Material> lit(const_cast<Material*>(&DefaultMaterials::Lit()));
    EXPECT_TRUE(cube);
    EXPECT_TRUE(lit);
}

// Two runs in one process, each in a fresh context, see the same ids and random numbers: a
// run's results do not depend on what ran before it.
TEST_F(EngineContextTest, FreshContextsRepeatIdsAndRandomNumbers) {
    auto run = [] {
        EngineContext fresh;
        World world;
        const uint64_t id = GameObject::Create("A")->GetInstanceID();
        const int roll = Random::Range(0, 1000000);
        return std::pair{id, roll};
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace bh::test
