// The game itself on broken content: every kind of damage makes a headless or bot run stop
// with exit code 1 and an error naming the file and the field, within seconds; never a crash,
// a hang, or a "timeout" after minutes of playing an empty track. Each case damages a copy of
// the real assets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GltfWriter.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kSource = BH_SOURCE_DIR;
constexpr int kStage = 3;

fs::path StageFile(const fs::path& assets) {
    return assets /
           ("StageData/AB_Stage_NewLeveling/StageData_" + std::to_string(kStage) + ".json");
}

json Load(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void Save(const fs::path& file, const json& j) {
    std::ofstream(file) << j.dump(1);
}

void EditStage(const fs::path& assets, const std::function<void(json&)>& edit) {
    json s = Load(StageFile(assets));
    edit(s);
    Save(StageFile(assets), s);
}

// The first segment's template: its asset path and its file.
std::string FirstSegment(const fs::path& assets) {
    return Load(StageFile(assets))["levelList"][0]["asset"].get<std::string>();
}

void EditFile(const fs::path& file, const std::function<void(json&)>& edit) {
    json j = Load(file);
    edit(j);
    Save(file, j);
}

// The first component of `type` anywhere in an object tree.
json* FindComponent(json& o, const std::string& type) {
    if (auto comps = o.find("components"); comps != o.end()) {
        for (auto& c : *comps) {
            if (c.value("type", "") == type) return &c;
        }
    }
    if (auto kids = o.find("children"); kids != o.end()) {
        for (auto& ch : *kids) {
            if (json* found = FindComponent(ch, type)) return found;
        }
    }
    return nullptr;
}

// The loose cube's renderer draws Meshes/Broken, a file with this text.
void UseMeshFile(const fs::path& assets, const std::string& gltf) {
    EditFile(assets / "Prefabs/Track/Block.json",
             [](json& j) { (*FindComponent(j, "MeshRenderer"))["mesh"] = "Meshes/Broken"; });
    fs::create_directories(assets / "Meshes");
    std::ofstream(assets / "Meshes/Broken.gltf") << gltf;
}

struct Damage {
    const char* name;
    std::initializer_list<const char*> says;  // pieces of the error: file, field, what
    std::function<void(const fs::path&)> make;
};

const Damage kDamage[] = {
    {"TemplateIncludesItself",
     {"includes itself", "Track_1 -> "},
     [](const fs::path& a) {
         const std::string seg = FirstSegment(a);
         EditFile(a / (seg + ".json"), [&](json& t) {
             t["children"].push_back({{"prefab", seg}, {"p", {0, 0, 5}}});
         });
     }},
    {"TemplatesIncludeEachOther",
     {"includes itself", "Prefabs/Track/Block -> Prefabs/Track/Bomb -> Prefabs/Track/Block"},
     [](const fs::path& a) {
         EditFile(a / "Prefabs/Track/Block.json", [](json& t) {
             t["children"] = {{{"prefab", "Prefabs/Track/Bomb"}}};
         });
         EditFile(a / "Prefabs/Track/Bomb.json", [](json& t) {
             t["children"] = {{{"prefab", "Prefabs/Track/Block"}}};
         });
     }},
    {"ChildrenTwentyThousandDeep",
     {"Track_1.json", "nested more than 64 deep"},
     [](const fs::path& a) {
         // Written as text: building and dumping such a tree as JSON would itself recurse.
         const fs::path file = a / (FirstSegment(a) + ".json");
         json t = Load(file);
         t["children"].push_back({{"name", "DEEP"}});
         std::string deep;
         for (int i = 0; i < 20000; ++i) deep += R"({"name":"n","children":[)";
         deep += R"({"name":"leaf"})";
         for (int i = 0; i < 20000; ++i) deep += "]}";
         std::string text = t.dump();
         text.replace(text.find(R"({"name":"DEEP"})"), 15, deep);
         std::ofstream(file) << text;
     }},
    {"HugeMaxParticles",
     {"Prefabs/FX/BlockClash.json", "maxParticles", "2e+09 is out of range"},
     [](const fs::path& a) {
         EditFile(a / "Prefabs/FX/BlockClash.json",
                  [](json& t) { (*FindComponent(t, "ParticleSystem"))["maxParticles"] = 2e9; });
     }},
    {"MaxParticlesBeyondAnInt",
     {"Prefabs/FX/BlockClash.json", "maxParticles", "-2147483649 is out of range"},
     [](const fs::path& a) {
         EditFile(a / "Prefabs/FX/BlockClash.json", [](json& t) {
             (*FindComponent(t, "ParticleSystem"))["maxParticles"] = -2147483649LL;
         });
     }},
    {"InfiniteRateOfParticles",
     {"Prefabs/FX/BombClash.json", "rateOverTime", "out of range"},
     [](const fs::path& a) {
         EditFile(a / "Prefabs/FX/BombClash.json",
                  [](json& t) { (*FindComponent(t, "ParticleSystem"))["rateOverTime"] = 1e30; });
     }},
    {"HugeFinishBallCount",
     {"Prefabs/Track/Block.json", "FinishBallCount", "2e+09 is out of range"},
     [](const fs::path& a) {
         EditFile(a / "Prefabs/Track/Block.json",
                  [](json& t) { (*FindComponent(t, "Block"))["FinishBallCount"] = 2e9; });
     }},
    {"TargetBeyondAnyNumber",
     {"StageData_3.json", "BallList[0]", "1e+308 is out of range"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["BallList"][0] = 1e308; }); }},
    {"TargetBeyondAnInt",
     {"StageData_3.json", "BallList[0]", "2147483648 is out of range"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["BallList"][0] = 2147483648LL; }); }},
    {"NegativeTarget",
     {"StageData_3.json", "BallList[0]", "-5 is out of range"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["BallList"][0] = -5; }); }},
    {"EndlessSpeed",
     {"StageData_3.json", "mapSpeedList[0]", "out of range"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["mapSpeedList"][0] = 1e30; }); }},
    {"ThemeBeyondTheCatalogue",
     {"StageData_3", "m_index", "99 is outside"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["m_index"] = 99; }); }},
    {"NegativeTheme",
     {"StageData_3.json", "m_index", "-1 is out of range"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["m_index"] = -1; }); }},
    {"NoSegments",
     {"StageData_3", "levelList", "is empty"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["levelList"] = json::array(); }); }},
    {"NoGroup",
     {"StageData_3", "Playerobj", "no group template"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s.erase("Playerobj"); }); }},
    {"WrongType",
     {"StageData_3.json", "isHoleMove", "expected true or false"},
     [](const fs::path& a) { EditStage(a, [](json& s) { s["isHoleMove"] = "yes"; }); }},
    {"SegmentWithoutGoal",
     {"StageData_3", "levelList[0]", "no child Goal"},
     [](const fs::path& a) {
         EditFile(a / (FirstSegment(a) + ".json"), [](json& t) {
             for (auto& ch : t["children"]) {
                 if (ch.value("name", "") != "Goal") continue;
                 ch["name"] = "Gaol";
                 for (auto& c : ch["components"]) {
                     if (c["type"] == "Goal") c.erase("SpeedLineObject");
                 }
             }
         });
     }},
    {"RecordIsAFifo",
     {"StageData_3.json", "not a regular file"},
     [](const fs::path& a) {
         fs::remove(StageFile(a));
         ASSERT_EQ(mkfifo(StageFile(a).c_str(), 0644), 0);
     }},
    {"TemplateIsAFolder",
     {"Prefabs/Track/Block.json", "not a regular file"},
     [](const fs::path& a) {
         fs::remove(a / "Prefabs/Track/Block.json");
         fs::create_directories(a / "Prefabs/Track/Block.json");
     }},
    {"UnreadableSprite",
     {"Sprites/Star", "left empty"},
     [](const fs::path& a) { std::ofstream(a / "Sprites/Star.png") << "not a picture"; }},
    {"UnknownMeshName",
     {"Prefabs/Track/Block.json", "field 'mesh'", "no mesh named 'Cubee'"},
     [](const fs::path& a) {
         EditFile(a / "Prefabs/Track/Block.json",
                  [](json& j) { (*FindComponent(j, "MeshRenderer"))["mesh"] = "Cubee"; });
     }},
    {"MeshFileWithAnExternalBuffer",
     {"Prefabs/Track/Block.json", "field 'mesh'", "Meshes/Broken.gltf",
      "external buffer URIs are refused"},
     [](const fs::path& a) {
         UseMeshFile(
             a,
             R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "../../x.bin"}]})");
     }},
    {"MeshNormalNotANumber",
     {"Prefabs/Track/Block.json", "field 'mesh'", "Meshes/Broken.gltf",
      "vertex 1: NORMAL (nan, 0, 1) is not of unit length"},
     [](const fs::path& a) {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         UseMeshFile(a, bh::test::TriangleFile({0, 0, 1, nan, 0, 1, 0, 0, 1}));
     }},
    {"MeshColourOfTenToTheThirty",
     {"Prefabs/Track/Block.json", "field 'mesh'", "Meshes/Broken.gltf",
      "vertex 2: COLOR_0 (1, 1e+30, 1) lies outside 0 to 1"},
     [](const fs::path& a) {
         UseMeshFile(a, bh::test::TriangleFile({}, {1, 1, 1, 1, 1, 1, 1, 1e30f, 1}));
     }},
    {"BrokenJson",
     {"StageData_3.json", "not valid JSON (line 1, column 24: unexpected end of input"},
     [](const fs::path& a) { std::ofstream(StageFile(a)) << "{\"$type\": \"StageData\", "; }},
    {"RecordNotUtf8",
     {"StageData_3.json", "not valid JSON (line ", "ill-formed UTF-8 (0xFF)"},
     [](const fs::path& a) {
         std::string text;
         {
             std::ifstream in(StageFile(a), std::ios::binary);
             text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
         }
         text.insert(text.find("\"asset\": \"") + 10, "\xFF");
         std::ofstream(StageFile(a), std::ios::binary) << text;
     }},
};

struct GameRun {
    int code = -1;  // exit code; 128 + n for a signal, 124 for the time limit
    std::string output;
};

GameRun RunGame(const std::string& args, const bh::test::TempDir& tmp) {
    const std::string log = tmp.File("run.log");
    // The time limit only catches a hang: a broken stage must stop within its first frames.
    const std::string cmd = "timeout -s KILL 60 '" BH_GAME_BINARY "' " + args + " --data-dir '" +
                            tmp.File("data") + "' > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    GameRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

class BrokenContent : public ::testing::TestWithParam<Damage> {};

TEST_P(BrokenContent, StopsTheRunWithTheFileAndTheField) {
    bh::test::TempDir tmp;
    const fs::path assets = fs::path(tmp.Path()) / "assets";
    fs::copy(kSource + "/assets", assets, fs::copy_options::recursive);
    GetParam().make(assets);
    for (const std::string& mode : {"--headless --autoplay --stage " + std::to_string(kStage),
                                    std::string("--headless --frames 600")}) {
        SCOPED_TRACE(mode);
        // The plain headless run plays the stored stage: the bot's run before it stored the
        // damaged one in this data folder.
        const GameRun run = RunGame(mode + " --assets '" + assets.string() + "'", tmp);
        EXPECT_EQ(run.code, 1) << run.output;
        for (const char* piece : GetParam().says) {
            EXPECT_NE(run.output.find(piece), std::string::npos) << piece << "\n" << run.output;
        }
        EXPECT_EQ(run.output.find("\"result\""), std::string::npos)
            << "no result line for a stage that could not be built\n"
            << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, BrokenContent, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenContent, TheRealContentRunsClean) {
    bh::test::TempDir tmp;
    const GameRun run = RunGame("--headless --autoplay --stage " + std::to_string(kStage), tmp);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("\"result\":\"clear\""), std::string::npos) << run.output;
}

}  // namespace
