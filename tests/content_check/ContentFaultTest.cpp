// `blockhole check-content`, static part: each kind of fault it is there for makes it fail
// with a line naming the file and the field. The faults are made on a copy of the real assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ContentCheckCommand.h"
#include "content_check/ContentCheckFixture.h"
#include "support/GltfWriter.h"
#include "support/TempDir.h"

namespace {

using namespace content_check;

struct Fault {
    const char* name;
    // Pieces of the one line that must report it: the file, the field, the problem.
    std::vector<std::string> line;
    std::function<void(const fs::path& root)> make;
};

// Test names show the fault's name rather than the bytes of the case.
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

// Stage 3 stands for any stage: it has a group, a first and a last segment.
constexpr int kStage = 3;

void EditStage(const fs::path& root, const std::function<void(json&)>& edit) {
    Edit(root, StagePath(kStage), edit);
}

const Fault kFaults[] = {
    // Files that do not load.
    {"BrokenJson",
     {"Materials/Broken:", "not valid JSON"},
     [](const fs::path& r) { std::ofstream(r / "Materials/Broken.json") << "{\"$type\": "; }},
    {"NumberBeyondADouble",
     {"Materials/Huge:", "not valid JSON", "1e400"},
     [](const fs::path& r) {
         std::ofstream(r / "Materials/Huge.json") << "{\"$type\": \"MaterialData\", \"x\": 1e400}";
     }},
    {"BytesThatAreNotUtf8",
     // Line and column as an editor shows them: characters, not bytes (é is two).
     {"Materials/Latin1:",
      "not valid JSON (line 3, column 11: invalid string: ill-formed UTF-8 "
      "(0xE9))"},
     [](const fs::path& r) {
         std::ofstream(r / "Materials/Latin1.json")
             << "{\n \"$type\": \"MaterialData\",\n \"x\": \"h\xC3\xA9\xC3\xA9\xE9t\xC3\xA9\"\n}";
     }},
    {"FileCutInsideAString",
     {"Materials/Cut:", "not valid JSON (line 2, column 15: invalid string: missing closing quote"},
     [](const fs::path& r) { std::ofstream(r / "Materials/Cut.json") << "{\n \"$type\": \"Mat"; }},
    {"RecordOfUnknownType",
     {"Data/Stray", "unknown asset type 'NoSuchRecord'"},
     [](const fs::path& r) {
         Save(r / "Data/Stray.json", {{"$type", "NoSuchRecord"}});
     }},
    {"RecordWithUnknownField",
     {"Data/Stray", "NoSuchField", "no such field"},
     [](const fs::path& r) {
         Save(r / "Data/Stray.json", {{"$type", "MaterialData"}, {"NoSuchField", 1}});
     }},
    {"RecordWithoutType",
     {"Data/Stray:", "$type:", "missing"},
     [](const fs::path& r) {
         Save(r / "Data/Stray.json", {{"FeverColorList", json::array()}});
     }},
    {"TemplateWithUnknownComponent",
     {"Prefabs/Stray", "components[0]", "unknown component type 'NoSuchComponent'"},
     [](const fs::path& r) {
         Save(r / "Prefabs/Stray.json",
              {{"name", "Stray"}, {"components", {{{"type", "NoSuchComponent"}}}}});
     }},
    {"TemplateNamesABrokenMeshFile",
     {"Prefabs/Stray.json", "field 'mesh'", "Meshes/Stray.gltf", "no POSITION attribute"},
     [](const fs::path& r) {
         Save(r / "Prefabs/Stray.json",
              {{"name", "Stray"},
               {"components", {{{"type", "MeshRenderer"}, {"mesh", "Meshes/Stray"}}}}});
         fs::create_directories(r / "Meshes");
         std::ofstream(r / "Meshes/Stray.gltf")
             << R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
                   "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {}}]}]})";
     }},
    {"TemplateNamesNoMesh",
     {"Prefabs/Stray.json", "field 'mesh'", "no mesh named 'Cubee'"},
     [](const fs::path& r) {
         Save(r / "Prefabs/Stray.json",
              {{"name", "Stray"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Cubee"}}}}});
     }},
    {"MeshNormalNotANumber",
     {"Prefabs/Stray.json", "field 'mesh'", "Meshes/Stray.gltf",
      "vertex 1: NORMAL (nan, 0, 1) is not of unit length"},
     [](const fs::path& r) {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         AddMeshTemplate(r, bh::test::TriangleFile({0, 0, 1, nan, 0, 1, 0, 0, 1}));
     }},
    {"MeshColourOfTenToTheThirty",
     {"Prefabs/Stray.json", "field 'mesh'", "vertex 0: COLOR_0 (1e+30, 1, 1) lies outside 0 to 1"},
     [](const fs::path& r) {
         AddMeshTemplate(r, bh::test::TriangleFile({}, {1e30f, 1, 1, 1, 1, 1, 1, 1, 1}));
     }},
    {"LayerSettingsNameUnknownLayer",
     {"Settings/Physics:", "does not apply"},
     [](const fs::path& r) {
         Edit(r, "Settings/Physics", [](json& j) {
             j["ignoredPairs"].push_back({{"a", "NoSuchLayer"}, {"b", "NoSuchLayer"}});
         });
     }},
    // Scenes.
    {"BuildListNamesAMissingScene",
     {"Scenes/BuildList:", "scenes[", "Scenes/NoSuchScene", "no file"},
     [](const fs::path& r) {
         Edit(r, "Scenes/BuildList", [](json& j) { j["scenes"].push_back("NoSuchScene"); });
     }},
    {"SceneObjectPathDangles",
     {"Scenes/GameScene.json", "playerObject", "NoSuchRoot/Child"},
     [](const fs::path& r) {
         EditStageController(r, [](json& gm) { gm["playerObject"] = "NoSuchRoot/Child"; });
     }},
    {"SceneAssetMissing",
     {"Scenes/GameScene.json", "BGSeaMat", "Materials/NoSuchSea"},
     [](const fs::path& r) {
         EditStageController(r, [](json& gm) { gm["BGSeaMat"] = "Materials/NoSuchSea"; });
     }},
    {"SceneComponentFieldUnknown",
     {"Scenes/GameScene.json", "NoSuchField", "no such field"},
     [](const fs::path& r) { EditStageController(r, [](json& gm) { gm["NoSuchField"] = 1; }); }},
    {"StageControllerWithoutCatalogue",
     {"Scenes/GameScene:", "GameManager.materialdata", "no theme catalogue"},
     [](const fs::path& r) { EditStageController(r, [](json& gm) { gm.erase("materialdata"); }); }},
    {"StageControllerWithoutFinishBall",
     {"Scenes/GameScene:", "GameManager.finishBall", "no finish ball"},
     [](const fs::path& r) { EditStageController(r, [](json& gm) { gm.erase("finishBall"); }); }},
    // The theme catalogue.
    {"CatalogueWithoutThemes",
     {"Data/", "materailDataList", "no theme"},
     [](const fs::path& r) {
         Edit(r, CataloguePath(r), [](json& j) { j["materailDataList"] = json::array(); });
     }},
    {"CatalogueWithoutFeverColours",
     {"Data/", "FeverColorList", "no colour"},
     [](const fs::path& r) {
         Edit(r, CataloguePath(r), [](json& j) { j["FeverColorList"] = json::array(); });
     }},
    {"CatalogueWithElevenMapColours",
     {"Data/", "MapBGColorList", "has 11 colours"},
     [](const fs::path& r) {
         Edit(r, CataloguePath(r), [](json& j) {
             json& list = j["MapBGColorList"];
             while (list.size() > 11) list.erase(list.size() - 1);
         });
     }},
    {"CatalogueSkinListsDiffer",
     {"Data/", "skinMaterailList", "differ in length"},
     [](const fs::path& r) {
         Edit(r, CataloguePath(r),
              [](json& j) { j["skinParticleColorList"].push_back("#FFFFFF"); });
     }},
    // The shop catalogue, one entry per button of the shop panels (24 balls, 8 backgrounds).
    {"ShopWithTenPricesForItsBalls",
     {"Data/ShopData:", "BallCostList:", "has 10 prices for the 24 ball buttons of Scenes/"},
     [](const fs::path& r) { ResizeShopList(r, "BallCostList", 10); }},
    {"ShopWithAPriceTooMany",
     {"Data/ShopData:", "BallCostList:", "has 25 prices for the 24 ball buttons"},
     [](const fs::path& r) { ResizeShopList(r, "BallCostList", 25); }},
    {"ShopWithoutBackgroundPrices",
     {"Data/ShopData:", "BGCostList:", "has 0 prices for the 8 background buttons"},
     [](const fs::path& r) {
         Edit(r, ShopPath(r), [](json& shop) { shop["BGCostList"] = json::array(); });
     }},
    {"ShopWithFiveIcons",
     {"Data/ShopData:", "ballIconSprites:", "has 5 icons for the 24 ball buttons"},
     [](const fs::path& r) { ResizeShopList(r, "ballIconSprites", 5); }},
    {"ShopWithThreeLooks",
     {"Data/ShopData:", "skinBallList:", "has 3 templates; the 24 ball buttons", "need 23"},
     [](const fs::path& r) { ResizeShopList(r, "skinBallList", 3); }},
    {"ShopWithALookForThePlainBackground",
     {"Data/ShopData:", "skinBGList:", "has 8 templates; the 8 background buttons", "need 7"},
     [](const fs::path& r) { ResizeShopList(r, "skinBGList", 8); }},
    {"ShopIconNamingNothing",
     {"Data/ShopData:", "BGIconSprites[2]:", "names no sprite"},
     [](const fs::path& r) {
         Edit(r, ShopPath(r), [](json& shop) { shop["BGIconSprites"][2] = nullptr; });
     }},
    {"ShopPanelWithoutCatalogue",
     {"Scenes/", ":ShopPanelController.shopdata:", "names no shop catalogue"},
     [](const fs::path& r) {
         Edit(r, "Scenes/GameScene", [](json& scene) {
             for (json& o : scene["objects"]) {
                 ForEachObject(o, [](json& obj) {
                     if (!obj.contains("components")) return;
                     for (json& c : obj["components"]) {
                         if (c.value("type", "") == "ShopPanelController") c.erase("shopdata");
                     }
                 });
             }
         });
     }},
    {"CatalogueSkinsFewerThanTheShopsBalls",
     {"Data/", "skinMaterailList:", "has 20 skins; the 24 ball buttons", "need 23"},
     [](const fs::path& r) {
         Edit(r, CataloguePath(r), [](json& c) {
             for (const char* list :
                  {"skinMaterailList", "skinParticleColorList", "skinGoalParticleMatList"}) {
                 while (c[list].size() > 20) c[list].erase(c[list].size() - 1);
             }
         });
     }},
    // Labels hold captions, not pages.
    {"SceneLabelOfAMegabyte",
     {"Scenes/GameScene:", ":Text.text:", "is 1000000 characters long; a label takes at most 200"},
     [](const fs::path& r) {
         Edit(r, "Scenes/GameScene", [](json& scene) {
             bool done = false;
             for (json& o : scene["objects"]) {
                 ForEachObject(o, [&](json& obj) {
                     if (done || !obj.contains("components")) return;
                     for (json& c : obj["components"]) {
                         if (c.value("type", "") == "Text") {
                             c["text"] = std::string(1000000, 'x');
                             done = true;
                             return;
                         }
                     }
                 });
             }
         });
     }},
    {"TemplateLabelOneCharacterTooLong",
     // Counted in characters: 201 of them, 402 bytes.
     {"Prefabs/Stray:", "Stray/Label:TextMesh.text:", "is 201 characters long"},
     [](const fs::path& r) {
         std::string text;
         for (int i = 0; i < 201; ++i) text += "é";
         Save(r / "Prefabs/Stray.json",
              {{"name", "Stray"},
               {"children",
                {{{"name", "Label"}, {"components", {{{"type", "TextMesh"}, {"text", text}}}}}}}});
     }},
    // Stage records.
    {"StageRecordMissing",
     {StagePath(5) + ":", "no such stage record"},
     [](const fs::path& r) { fs::remove(r / (StagePath(5) + ".json")); }},
    {"StageRecordNamesMissingSegment",
     {StagePath(kStage), "levelList", "Prefabs/Levels/Level_Nowhere"},
     [](const fs::path& r) {
         EditStage(r, [](json& s) { s["levelList"][0]["asset"] = "Prefabs/Levels/Level_Nowhere"; });
     }},
    {"NoGroup",
     {StagePath(kStage) + ":", "Playerobj:", "no group template"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s.erase("Playerobj"); }); }},
    {"GroupWithoutActivePlayer",
     {StagePath(kStage) + ":", "Playerobj:", "no active Player"},
     [](const fs::path& r) {
         Save(r / "Prefabs/Idle.json",
              {{"name", "Idle"},
               {"children",
                {{{"name", "Cube"}, {"active", false}, {"components", {{{"type", "Player"}}}}}}}});
         EditStage(r, [](json& s) { s["Playerobj"]["asset"] = "Prefabs/Idle"; });
     }},
    {"NoSegments",
     {StagePath(kStage) + ":", "levelList:", "is empty"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["levelList"] = json::array(); }); }},
    {"EmptyBallList",
     {StagePath(kStage) + ":", "BallList:", "has no entry 0"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["BallList"] = json::array(); }); }},
    {"EmptySpeedList",
     {StagePath(kStage) + ":", "mapSpeedList:", "has no entry 0"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["mapSpeedList"] = json::array(); }); }},
    {"EmptyCameraList",
     {StagePath(kStage) + ":", "cameraLevelList:", "has no entry 0"},
     [](const fs::path& r) {
         EditStage(r, [](json& s) { s["cameraLevelList"] = json::array(); });
     }},
    {"EmptyPowerList",
     {StagePath(kStage) + ":", "powerList:", "has no entry 0"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["powerList"] = json::array(); }); }},
    {"TargetZero",
     {StagePath(kStage) + ":", "BallList:", "the target"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["BallList"][0] = 0; }); }},
    {"SpeedZero",
     {StagePath(kStage) + ":", "mapSpeedList:", "the speed"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["mapSpeedList"][0] = 0; }); }},
    {"PowerNegative",
     // Refused by the record's loader, which names the file.
     {StagePath(kStage) + ".json:", "powerList[0]", "-5 is out of range"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["powerList"][0] = -5; }); }},
    {"UnknownCameraLevel",
     {StagePath(kStage) + ":", "cameraLevelList:", "camera level 3"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["cameraLevelList"][0] = 3; }); }},
    {"ThemeOutOfRange",
     {StagePath(kStage) + ":", "m_index:", "99 is outside"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["m_index"] = 99; }); }},
    {"ThemeOutOfRangeBesideABrokenScene",
     {StagePath(kStage) + ":", "m_index:", "99 is outside"},
     [](const fs::path& r) {
         // The catalogue is then read from the scene file instead of the built scene.
         EditStageController(r, [](json& gm) { gm["playerObject"] = "NoSuchRoot/Child"; });
         EditStage(r, [](json& s) { s["m_index"] = 99; });
     }},
    {"HoleSpeedNegative",
     {StagePath(kStage) + ".json:", "HoleSpeed", "-1 is out of range"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["HoleSpeed"] = -1; }); }},
    {"OneStarAtZero",
     {StagePath(kStage) + ":", "start1Count:", "above 0"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["start1Count"] = 0; }); }},
    {"TwoStarsBelowOne",
     {StagePath(kStage) + ":", "start2Count:", "below start1Count"},
     [](const fs::path& r) {
         EditStage(r, [](json& s) { s["start2Count"] = s["start1Count"].get<int>() - 1; });
     }},
    {"ThreeStarsBelowTwo",
     {StagePath(kStage) + ":", "start3Count:", "below start2Count"},
     [](const fs::path& r) {
         EditStage(r, [](json& s) { s["start3Count"] = s["start2Count"].get<int>() - 1; });
     }},
    {"ThreeStarsOutOfReach",
     {StagePath(kStage) + ":", "start3Count:", "balls the stage can give"},
     [](const fs::path& r) { EditStage(r, [](json& s) { s["start3Count"] = 100000; }); }},
    // Segments and the finish hole.
    {"SegmentWithoutGoal",
     {"Prefabs/", "Goal:", "no direct child named Goal"},
     [](const fs::path& r) {
         const std::string segment = SegmentOf(r, kStage, 0);
         Edit(r, segment, [](json& t) {
             const std::string root = t.value("name", "");
             for (json& child : t["children"]) {
                 if (child.value("name", "") == "Goal") child["name"] = "Gaol";
             }
             // Paths into the gate, if any, follow the rename.
             std::function<void(json&)> follow = [&](json& v) {
                 if (v.is_string()) {
                     const std::string s = v;
                     if (s.rfind(root + "/Goal", 0) == 0)
                         v = root + "/Gaol" + s.substr(root.size() + 5);
                 } else if (v.is_structured()) {
                     for (json& e : v) follow(e);
                 }
             };
             follow(t);
         });
     }},
    {"GoalWithoutGoalComponent",
     {"Prefabs/", "Goal:", "carries no Goal"},
     [](const fs::path& r) {
         Edit(r, SegmentOf(r, kStage, 0), [](json& t) {
             for (json& child : t["children"]) {
                 if (child.value("name", "") != "Goal") continue;
                 json kept = json::array();
                 for (const json& c : child["components"]) {
                     if (c.value("type", "") != "Goal") kept.push_back(c);
                 }
                 child["components"] = kept;
             }
         });
     }},
    {"LastSegmentWithoutHole",
     {StagePath(kStage) + ":", "levelList[0]", "no finish hole"},
     [](const fs::path& r) {
         EditStage(r, [](json& s) { s["levelList"] = json::array({s["levelList"][0]}); });
     }},
    {"HoleWithoutCounter",
     {"Prefabs/", "no active GoalChecker"},
     [](const fs::path& r) {
         Edit(r, SegmentOf(r, kStage, -1), [](json& t) {
             json& counter = ObjectWith(t, "GoalChecker");
             counter["active"] = false;
         });
     }},
    {"CounterWithoutTrigger",
     {"Prefabs/", "no trigger BoxCollider"},
     [](const fs::path& r) {
         Edit(r, SegmentOf(r, kStage, -1), [](json& t) {
             ComponentOf(ObjectWith(t, "GoalChecker"), "BoxCollider")["isTrigger"] = false;
         });
     }},
    {"CounterInTheGroundRay",
     {"Prefabs/", ":BoxCollider", "inside the finish balls' ground ray"},
     [](const fs::path& r) {
         Edit(r, SegmentOf(r, kStage, -1), [](json& t) {
             // Tall enough to reach up into the ray wherever the counter sits.
             ComponentOf(ObjectWith(t, "GoalChecker"), "BoxCollider")["size"] = {1, 100, 1};
         });
     }},
    // Finish-ball pools.
    {"GroupNeedsMoreBallsThanThePool",
     {StagePath(kStage) + ":", "levelList:", "finish balls; the pool holds"},
     [](const fs::path& r) {
         Edit(r, GroupOf(r, kStage), [](json& g) {
             // The most one cube may turn into, and still more than the pool's spare.
             ComponentOf(ObjectWith(g, "Player"), "Player")["FinishBallCount"] = 100;
         });
     }},
    {"ALooseCubeMakesMoreBallsThanThePool",
     {StagePath(kStage) + ":", "levelList:", "finish balls; the pool holds"},
     [](const fs::path& r) { AddCube(r, SegmentOf(r, kStage, -1), 100, false); }},
    // Colours: the stage's theme must keep the group, the loose cubes and the floor apart.
    {"GroupColouredLikeTheLooseCubes",
     {"Prefabs/", "theme ", "group #FFFFFF", "loose cube #FFFFFF", "below 1.50:1"},
     [](const fs::path& r) {
         const int theme = Load(r / (StagePath(kStage) + ".json"))["m_index"];
         Edit(r, CataloguePath(r), [&](json& c) {
             c["materailDataList"][static_cast<size_t>(theme)]["playerColor"] = {1, 1, 1, 1};
         });
     }},
    {"FloorAsPaleAsTheLooseCubes",
     {"Prefabs/", "theme ", "floor #F0F0F0", "loose cube #FFFFFF", "below 1.75:1"},
     [](const fs::path& r) {
         std::string material;
         Edit(r, SegmentOf(r, kStage, 0), [&](json& t) {
             ForEachObject(t, [&](json& o) {
                 if (material.empty() && o.value("tag", "") == "Floor")
                     material = ComponentOf(o, "MeshRenderer")["material"];
             });
         });
         Edit(r, material, [](json& m) { m["color"] = "#F0F0F0"; });
     }},
    // Labels: every one must read against what can be behind it, on every theme.
    {"ClearTitleWithoutItsRimOnThePaleSkies",
     {"Scenes/GameScene:", "HUD/ClearText on theme ", "#FFFFFF on ", "below 3.00:1 for large"},
     [](const fs::path& r) {
         EditGameSceneObject(r, "ClearText",
                             [](json& obj) { ComponentOf(obj, "Text")["outlineWidth"] = 0; });
     }},
    {"GoalTextAsDarkAsItsFloor",
     {"Scenes/GameScene:", "HUD/ReadyScreen/StartGoal on theme ", "below 3.00:1"},
     [](const fs::path& r) {
         const int theme = Load(r / (StagePath(kStage) + ".json"))["m_index"];
         Edit(r, CataloguePath(r), [&](json& c) {
             c["materailDataList"][static_cast<size_t>(theme)]["sizeUpTextColor"] = {0.1, 0.12, 0.2,
                                                                                     1};
         });
     }},
    {"CaptionTheColourOfItsButton",
     {"Scenes/GameScene:", "HUD/NextButton/Label", "(its panel)", "below 4.50:1 for small"},
     [](const fs::path& r) {
         EditGameSceneObject(r, "NextButton", [](json& obj) {
             json& label = ChildNamed(obj, "Label");
             ComponentOf(label, "Text")["color"] = ComponentOf(obj, "Image")["color"];
             ComponentOf(label, "Text")["outlineWidth"] = 0;
         });
     }},
    // The stages' pattern lists, which the variety report reads.
    {"PatternListMissing",
     {PatternsPath(kStage) + ":", "no such stage pattern list"},
     [](const fs::path& r) { fs::remove(r / (PatternsPath(kStage) + ".json")); }},
    {"PatternListOfAnotherStage",
     {PatternsPath(kStage) + ":", "stage:", "4 is not the stage the file is for (3)"},
     [](const fs::path& r) { Edit(r, PatternsPath(kStage), [](json& j) { j["stage"] = 4; }); }},
    {"PatternSegmentsThatDoNotAddUp",
     {PatternsPath(kStage) + ":", "segments:", "patterns between them; patterns lists"},
     [](const fs::path& r) {
         Edit(r, PatternsPath(kStage), [](json& j) { j["segments"].push_back(2); });
     }},
    {"TooManyGemBalls",
     {StagePath(kStage) + ":", "levelList:", "gem balls; the gem pool holds 10"},
     [](const fs::path& r) { AddCube(r, SegmentOf(r, kStage, -1), 11, true); }},
};

class ContentFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ContentFault, IsReportedWithItsFileAndField) {
    bh::test::TempDir tmp;
    const fs::path assets = fs::path(tmp.Path()) / "assets";
    fs::copy(kSource + "/assets", assets, fs::copy_options::recursive);
    GetParam().make(assets);
    const CheckRun run = RunCheck({"--assets", assets.string(), "--stages", "1-10"});
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_TRUE(run.HasLine(GetParam().line)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Faults, ContentFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
