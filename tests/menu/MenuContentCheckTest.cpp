// `blockhole check-content` on what start-up needs: the start-up scene first in the build
// list, the language list and the language records. Each fault is reported with the file and the
// field, on a copy of the committed assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ContentCheckCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct RecordFault {
    const char* name;
    std::vector<std::string> line;  // pieces of the one line that reports it
    std::function<void(const fs::path& root)> make;
};

void PrintTo(const RecordFault& f, std::ostream* os) {
    *os << f.name;
}

void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json j;
    {
        std::ifstream in(file);
        j = json::parse(in);
    }
    edit(j);
    std::ofstream(file) << j.dump(1);
}

void EditRecord(const fs::path& root, const std::string& code,
                const std::function<void(json&)>& edit) {
    EditJson(root / "LanguageData" / (code + ".json"), edit);
}

// The rows of the language list.
void EditList(const fs::path& root, const std::function<void(json&)>& edit) {
    EditJson(root / "Data" / "Languages.json", [&](json& j) { edit(j["languages"]); });
}

json Row(const char* code, const char* language, json scripts = json::array(),
         json regions = json::array()) {
    return {{"code", code},       {"name", code},       {"language", language},
            {"scripts", scripts}, {"regions", regions}, {"textLanguage", language}};
}

const RecordFault kFaults[] = {
    {"BuildListStartsElsewhere",
     {"Scenes/BuildList", "scenes[0]", "LoadingScene"},
     [](const fs::path& r) {
         std::ofstream(r / "Scenes/BuildList.json") << R"({"scenes": ["GameScene", "Startup"]})";
     }},
    {"MissingRecord",
     {"LanguageData/IT", "no such language record"},
     [](const fs::path& r) { fs::remove(r / "LanguageData/IT.json"); }},
    {"EmptyText",
     {"LanguageData/JA", "GoalString", "is empty"},
     [](const fs::path& r) { EditRecord(r, "JA", [](json& j) { j["GoalString"] = ""; }); }},
    {"TextLeftOut",
     {"LanguageData/FR", "CancelString", "is empty"},
     [](const fs::path& r) { EditRecord(r, "FR", [](json& j) { j.erase("CancelString"); }); }},
    {"OneCompliment",
     {"LanguageData/DE", "m_clearTextList", "at least 2"},
     [](const fs::path& r) {
         EditRecord(r, "DE", [](json& j) { j["m_clearTextList"] = {"SUPER!"}; });
     }},
    {"EmptyCompliment",
     {"LanguageData/ES", "m_clearTextList[1]", "is empty"},
     [](const fs::path& r) {
         EditRecord(r, "ES", [](json& j) { j["m_clearTextList"] = {"¡GENIAL!", ""}; });
     }},
    {"CharacterNoFontDraws",
     {"LanguageData/RU", "YouLose", "U+13000"},
     [](const fs::path& r) {
         EditRecord(r, "RU", [](json& j) { j["YouLose"] = "ПОРАЖЕНИЕ \xF0\x93\x80\x80"; });
     }},
    // Each text within the room of its label: 40 characters for a button, 80 for a line, 200
    // for a popup's sentence.
    {"CaptionOfAMegabyte",
     {"LanguageData/EN", "TapToContinue", "is 1000000 characters long", "at most 80"},
     [](const fs::path& r) {
         EditRecord(r, "EN", [](json& j) { j["TapToContinue"] = std::string(1000000, 'x'); });
     }},
    {"ButtonCaptionOneTooLong",
     {"LanguageData/DE", "CancelString", "is 41 characters long", "at most 40"},
     [](const fs::path& r) {
         EditRecord(r, "DE", [](json& j) { j["CancelString"] = std::string(41, 'A'); });
     }},
    {"PopupMessageOneTooLong",
     // Characters, not bytes: 201 kana are 603 bytes.
     {"LanguageData/JA", "RandomSkinNoAdsErrorSting", "is 201 characters long", "at most 200"},
     [](const fs::path& r) {
         std::string text;
         for (int i = 0; i < 201; ++i) text += "あ";
         EditRecord(r, "JA", [&](json& j) { j["RandomSkinNoAdsErrorSting"] = text; });
     }},
    {"ComplimentTooLong",
     {"LanguageData/ES", "m_clearTextList[1]", "at most 40"},
     [](const fs::path& r) {
         EditRecord(r, "ES", [](json& j) { j["m_clearTextList"][1] = std::string(60, 'O'); });
     }},
    {"RecordNotUtf8",
     {"LanguageData/FR", "not valid JSON (line ", "ill-formed UTF-8 (0xFF)"},
     [](const fs::path& r) {
         const fs::path file = r / "LanguageData/FR.json";
         std::string text;
         {
             std::ifstream in(file, std::ios::binary);
             text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
         }
         text.insert(text.find("\"GoalString\": \"") + 15, "\xFF");
         std::ofstream(file, std::ios::binary) << text;
     }},
    {"NoLanguageList",
     {"Data/Languages", "no such language list"},
     [](const fs::path& r) { fs::remove(r / "Data/Languages.json"); }},
    {"ListRowWithoutItsRecord",
     {"LanguageData/KO", "no such language record"},
     [](const fs::path& r) { EditList(r, [](json& rows) { rows.push_back(Row("KO", "ko")); }); }},
    {"ListCodeTwice",
     {"Data/Languages", "languages[10].code", "'JA'", "earlier row"},
     [](const fs::path& r) {
         EditList(r, [](json& rows) { rows.push_back(Row("JA", "ja", {"Jpan"})); });
     }},
    {"ListSecondRowForAllOfALanguage",
     {"Data/Languages", "languages[10].language", "second row", "'pt'"},
     [](const fs::path& r) { EditList(r, [](json& rows) { rows.push_back(Row("JA", "pt")); }); }},
    {"ListScriptNotASubtag",
     {"Data/Languages", "languages[10].scripts", "'hant'", "script subtag"},
     [](const fs::path& r) {
         EditList(r, [](json& rows) { rows.push_back(Row("JA", "yue", {"hant"})); });
     }},
    {"ListRegionClaimedTwice",
     {"Data/Languages", "languages[10].regions", "'TW'", "earlier row"},
     [](const fs::path& r) {
         EditList(r, [](json& rows) { rows.push_back(Row("JA", "zh", json::array(), {"TW"})); });
     }},
    {"ListLanguageNotASubtag",
     {"Data/Languages", "languages[10].language", "'Korean'"},
     [](const fs::path& r) {
         EditList(r, [](json& rows) { rows.push_back(Row("JA", "Korean")); });
     }},
    {"UnknownField",
     {"LanguageData/PT", "NoSuchText", "no such field"},
     [](const fs::path& r) { EditRecord(r, "PT", [](json& j) { j["NoSuchText"] = "x"; }); }},
};

class MenuContentCheck : public ::testing::TestWithParam<RecordFault> {};

TEST_P(MenuContentCheck, ReportsTheRecordAndTheField) {
    bh::test::TempDir dir;
    const fs::path root = fs::path(dir.Path()) / "assets";
    fs::copy(std::string(BH_SOURCE_DIR) + "/assets", root, fs::copy_options::recursive);
    GetParam().make(root);
    std::ostringstream out, err;
    const int code = app::RunContentCheckCommand({"--assets", root.string()}, "", out, err);
    EXPECT_EQ(code, 1);
    bool found = false;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& piece : GetParam().line)
            all = all && line.find(piece) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Faults, MenuContentCheck, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
