#include "support/CommittedContent.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/FakeServices.h"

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
    publisher = InstallFakeServices(*world);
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
