// The content check script: the committed assets pass it, and each kind of content fault it
// is there for makes it fail. The faults are made on a copy of the real assets.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kSource = BH_SOURCE_DIR;

// Exit code of the check run on `assets`; its output goes to `log`.
int RunCheck(const std::string& assets, const std::string& log) {
    const std::string cmd = "python3 '" + kSource + "/tools/check_content.py' --assets '" + assets +
                            "' > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

json Load(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void Save(const fs::path& file, const json& j) {
    std::ofstream(file) << j.dump(1);
}

TEST(ContentCheck, CommittedAssetsPass) {
    bh::test::TempDir tmp;
    const std::string log = tmp.File("check.log");
    EXPECT_EQ(RunCheck(kSource + "/assets", log), 0) << ReadAll(log);
}

struct Fault {
    const char* name;
    const char* expected;  // a piece of the problem line
    std::function<void(const fs::path&)> make;
};

fs::path Stage(const fs::path& root, int n) {
    return root / ("StageData/AB_Stage_NewLeveling/StageData_" + std::to_string(n) + ".json");
}

const Fault kFaults[] = {
    {"BrokenJson", "not valid JSON",
     [](const fs::path& r) { std::ofstream(r / "Materials/Gem.json") << "{\"$type\": "; }},
    {"MissingMaterial", "missing asset Materials/Bomb",
     [](const fs::path& r) { fs::remove(r / "Materials/Bomb.json"); }},
    {"MissingSegmentTemplate", "missing asset Prefabs/Levels/Level_Nowhere",
     [](const fs::path& r) {
         json s = Load(Stage(r, 2));
         s["levelList"][0]["asset"] = "Prefabs/Levels/Level_Nowhere";
         Save(Stage(r, 2), s);
     }},
    {"EmptyBallList", "BallList has no entry 0",
     [](const fs::path& r) {
         json s = Load(Stage(r, 3));
         s["BallList"] = json::array();
         Save(Stage(r, 3), s);
     }},
    {"EmptyPowerList", "powerList has no entry 0",
     [](const fs::path& r) {
         json s = Load(Stage(r, 10));
         s["powerList"] = json::array();
         Save(Stage(r, 10), s);
     }},
    {"ThemeOutOfRange", "m_index 99 outside",
     [](const fs::path& r) {
         json s = Load(Stage(r, 4));
         s["m_index"] = 99;
         Save(Stage(r, 4), s);
     }},
    {"GroupNeedsMoreBallsThanThePool", "the pool holds",
     [](const fs::path& r) {
         json g = Load(r / "Prefabs/PlayerGroup.json");
         g["children"][0]["components"].push_back({{"type", "Player"}});
         g["children"][0]["components"].back()["FinishBallCount"] = 200;
         Save(r / "Prefabs/PlayerGroup.json", g);
     }},
    {"TooManyGemBalls", "gem balls",
     [](const fs::path& r) {
         // Every loose cube of the first stage's first segment becomes a gem.
         json s = Load(Stage(r, 1));
         const std::string seg = s["levelList"][0]["asset"];
         json t = Load(r / (seg + ".json"));
         std::function<void(json&)> gemify = [&](json& o) {
             for (auto& c : o["components"])
                 if (c["type"] == "Block") c["blocktype"] = 1;
             for (auto& ch : o["children"]) gemify(ch);
         };
         gemify(t);
         Save(r / (seg + ".json"), t);
     }},
    {"SegmentWithoutGoal", "no direct child Goal",
     [](const fs::path& r) {
         json s = Load(Stage(r, 1));
         const std::string seg = s["levelList"][0]["asset"];
         json t = Load(r / (seg + ".json"));
         for (auto& ch : t["children"])
             if (ch["name"] == "Goal") ch["name"] = "Gaol";
         // The speed line path named the goal; keep the file otherwise consistent.
         for (auto& ch : t["children"])
             for (auto& c : ch["components"])
                 if (c["type"] == "Goal") c.erase("SpeedLineObject");
         Save(r / (seg + ".json"), t);
     }},
    {"HoleCounterInTheGroundRay", "inside the balls' ground ray",
     [](const fs::path& r) {
         const fs::path file = r / "Prefabs/Levels/Level_Finish.json";
         json t = Load(file);
         std::function<void(json&)> raise = [&](json& o) {
             if (o["name"] == "Counter") o["p"][1] = -0.8;
             for (auto& ch : o["children"]) raise(ch);
         };
         raise(t);
         Save(file, t);
     }},
    {"DanglingObjectPath", "missing object HUD/NoSuchLabel",
     [](const fs::path& r) {
         const fs::path file = r / "Scenes/GameScene.json";
         json scene = Load(file);
         for (auto& o : scene["objects"])
             for (auto& c : o["components"])
                 if (c["type"] == "UIManager") c["m_CountText"] = "HUD/NoSuchLabel";
         Save(file, scene);
     }},
};

class ContentFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ContentFault, IsReported) {
    bh::test::TempDir tmp;
    const fs::path assets = fs::path(tmp.Path()) / "assets";
    fs::copy(kSource + "/assets", assets, fs::copy_options::recursive);
    GetParam().make(assets);
    const std::string log = tmp.File("check.log");
    EXPECT_EQ(RunCheck(assets.string(), log), 1);
    EXPECT_NE(ReadAll(log).find(GetParam().expected), std::string::npos) << ReadAll(log);
}

INSTANTIATE_TEST_SUITE_P(Faults, ContentFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
