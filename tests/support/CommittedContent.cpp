#include "support/CommittedContent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/services/ServicePump.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace bh::test {

std::string CommittedContentTest::Assets() {
    return std::string(BH_SOURCE_DIR) + "/assets";
}

void CommittedContentTest::SetUp() {
    WorldTest::SetUp();
    savedLanguage_ = Application::systemLanguage();
    Application::SetSystemLanguage("en-US");
    Paths::SetAssetsDirectory(Assets());
    PlayerPrefs::Install(KeyValueStore::OpenInMemory());
    auto sdk = std::make_unique<FakePublisherSdk>();
    publisher = sdk.get();
    Services::SetPublisher(std::move(sdk));
    Services::SetAndroid(std::make_unique<FakeAndroidBridge>());
    Services::SetAnalytics(std::make_unique<FakeAnalytics>());
    world->GetOrAddSystem<ServicePump>();
    PhysicsSettings::LoadAndApply();
    ASSERT_TRUE(SceneManager::LoadBuildList(Assets() + "/Scenes"));
}

void CommittedContentTest::TearDown() {
    WorldTest::TearDown();
    Services::Reset();
    PlayerPrefs::Install(nullptr);
    Application::SetSystemLanguage(savedLanguage_);
}

}  // namespace bh::test
