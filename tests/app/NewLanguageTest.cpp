// A language is content: an eleventh one (Korean) added to a copy of the committed assets as
// a text record and a row of the language list, with no change to the program, is taken by
// `--language ko`, passes the content check (the interface fonts draw it) and reaches the
// labels of the game scene in the glyph forms of its own language.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ContentCheckCommand.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/locale/LanguageTable.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "support/CommittedContent.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kCommitted = std::string(BH_SOURCE_DIR) + "/assets";
constexpr const char* kSwipe = "밀어서 시작";
constexpr const char* kGoal = "목표";

// The committed assets with a Korean record and its row; answers the copy's folder.
std::string AssetsWithKorean(const bh::test::TempDir& tmp) {
    const fs::path root = fs::path(tmp.Path()) / "assets";
    fs::copy(kCommitted, root, fs::copy_options::recursive);
    json record = {{"$type", "LocalizateData"}};
    for (const bh::FieldInfo& f : LocalizateData::StaticType().ownFields()) {
        if (f.kind == bh::FieldKind::String) record[f.name] = "한국어 텍스트";
    }
    record["SwipToStart"] = kSwipe;
    record["GoalString"] = kGoal;
    record["m_clearTextList"] = {"좋아요!", "멋져요!", "최고예요!"};
    std::ofstream(root / "LanguageData" / "KO.json") << record.dump(1);
    const fs::path listFile = root / (std::string(LanguageTable::kListPath) + ".json");
    json list;
    {
        std::ifstream in(listFile);
        list = json::parse(in);
    }
    list["languages"].push_back({{"code", "KO"},
                                 {"name", "Korean"},
                                 {"language", "ko"},
                                 {"scripts", json::array()},
                                 {"regions", json::array()},
                                 {"textLanguage", "ko"}});
    std::ofstream(listFile) << list.dump(1);
    return root.string();
}

std::string RunGame(const std::string& args, const bh::test::TempDir& tmp, int& code) {
    const std::string log = tmp.File("run.log");
    const std::string cmd = "timeout -s KILL 60 '" BH_GAME_BINARY "' " + args + " --data-dir '" +
                            tmp.File("data") + "' > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(NewLanguage, TheCommandLineTakesItOnlyOnceItsRecordIsThere) {
    bh::test::TempDir tmp;
    const std::string assets = AssetsWithKorean(tmp);
    for (const auto& [folder, known] : {std::pair{assets, true}, std::pair{kCommitted, false}}) {
        SCOPED_TRACE(folder);
        int code = -1;
        const std::string out =
            RunGame("--headless --frames 90 --language ko --assets '" + folder + "'", tmp, code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(out.find("system language ko") != std::string::npos, known) << out;
        EXPECT_EQ(out.find("no texts in language 'ko'") != std::string::npos, !known) << out;
    }
}

TEST(NewLanguage, PassesTheContentCheck) {
    bh::test::TempDir tmp;
    const std::string assets = AssetsWithKorean(tmp);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunContentCheckCommand({"--assets", assets}, "", out, err), 0)
        << out.str() << err.str();
}

class NewLanguageInPlay : public bh::test::CommittedContentTest {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        assets_ = AssetsWithKorean(tmp_);
        bh::Paths::SetAssetsDirectory(assets_);
        ASSERT_TRUE(bh::SceneManager::LoadBuildList(assets_ + "/Scenes"));
    }

    bh::test::TempDir tmp_;
    std::string assets_;
};

TEST_F(NewLanguageInPlay, ItsTextsReachTheLabelsInItsOwnGlyphs) {
    // What main() does with --language ko.
    bh::Application::SetSystemLanguage(LanguageTable::CheckRequestedLanguage("ko"));
    EXPECT_EQ(bh::Application::systemLanguage(), "ko");
    EXPECT_EQ(LanguageTable::RecordPath("ko-KR"), "LanguageData/KO");
    bh::SceneManager::LoadScene("GameScene");
    Step(2);
    EXPECT_EQ(world->contentErrorCount(), 0);
    auto* texts = bh::GameObject::Find("Localization")->GetComponent<LocalizationController>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(bh::Resources::PathOf(texts->localData), "LanguageData/KO");
    for (const auto& [path, text] : {std::pair{"HUD/ReadyScreen/TapToStart", kSwipe},
                                     std::pair{"HUD/ReadyScreen/StartGoal", kGoal}}) {
        bh::GameObject* label = bh::GameObject::Find(path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->GetComponent<bh::Text>()->text, text) << path;
        EXPECT_EQ(label->GetComponent<bh::Text>()->language, "ko") << path;
    }
}

}  // namespace
