#include "MenuFixture.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"
#include "game/locale/LanguageTable.h"
#include "game/locale/LocalizateData.h"

namespace menu_test {

void MenuTest::SetUp() {
    WorldTest::SetUp();
    savedLanguage_ = bh::Application::systemLanguage();
    bh::Paths::SetAssetsDirectory(TempDir());
}

void MenuTest::TearDown() {
    WorldTest::TearDown();
    bh::Application::SetSystemLanguage(savedLanguage_);
}

std::string MenuTest::Marker(const std::string& code, const std::string& field) {
    return code + ":" + field;
}

void MenuTest::WriteRecords(const std::string& skip) {
    // The committed language list, so the records are the ones the game has.
    const auto list = bh::fs::ReadFile(std::string(BH_SOURCE_DIR) + "/assets/" +
                                       LanguageTable::kListPath + ".json");
    ASSERT_TRUE(list.has_value());
    WriteFile(std::string(LanguageTable::kListPath) + ".json", *list);
    for (const LanguageRecord& r : LanguageTable::Records()) {
        const std::string path = r.path;
        const std::string code = path.substr(path.find('/') + 1);
        if (code == skip) continue;
        nlohmann::json j = {{"$type", "LocalizateData"}};
        // Every text field the record type has, each saying which record and field it is.
        for (const bh::FieldInfo& f : LocalizateData::StaticType().ownFields()) {
            if (f.kind == bh::FieldKind::String) j[f.name] = Marker(code, f.name);
        }
        j["m_clearTextList"] = {Marker(code, "one"), Marker(code, "two")};
        WriteFile(path + ".json", j.dump());
    }
}

void MenuTest::WriteScene(const std::string& name, const std::string& objectsJson) {
    WriteFile("Scenes/" + name + ".json", "{\"objects\": " + objectsJson + "}");
}

void MenuTest::SetBuildList(const std::vector<std::string>& scenes) {
    bh::SceneManager::SetBuildList(scenes, TempDir() + "/Scenes");
}

void MenuTest::SetLanguage(const std::string& tag) {
    bh::Application::SetSystemLanguage(tag);
}

std::string MenuTest::ActiveScene() const {
    return bh::SceneManager::GetActiveScene().name();
}

}  // namespace menu_test
