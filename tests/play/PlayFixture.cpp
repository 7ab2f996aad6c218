/*
 * Builds the small game world that the play tests run in. SetUp points the asset directory at a
 * temporary folder, installs fake phone, publisher and analytics services and writes the files
 * that Build loads every time. The Write methods add JSON for cubes, segments, stage records,
 * shops and skins. Build then creates the scene objects, connects them to a GameManager, wakes
 * them in a fixed order and runs one step. Files must therefore be written before Build, and the
 * pointers it stores are usable only after it.
 */
#include "PlayFixture.h"

#include <sstream>

#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/MaterialData.h"
#include "game/content/ShopData.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GameManager.h"
#include "game/track/InputController.h"
#include "game/ui/UIManager.h"

namespace play_test {

namespace {

// Writes one cube as JSON. Each component before the last ends in its own comma, so the optional
// Rigidbody can be left out without breaking the list, and the behaviour has to stay last. Names
// and tags go in unescaped, so they must not contain quotes or backslashes.
std::string CubeJson(const std::string& name, const std::string& tag, const CubeSpec& c,
                     const std::string& behaviour, bool body) {
    std::ostringstream o;
    o << R"({"name": ")" << name << R"(", "tag": ")" << tag << R"(", "p": [)" << c.x << ", " << c.y
      << ", " << c.z << R"(], "components": [{"type": "MeshRenderer", "mesh": "Cube"},)"
      << R"({"type": "BoxCollider"},)";
    if (body) o << R"({"type": "Rigidbody", "isKinematic": true, "useGravity": false},)";
    o << R"({"type": ")" << behaviour << R"(", "FinishBallCount": )" << c.finishBallCount;
    // A plain cube gets no blocktype at all and keeps the component's own default.
    if (c.gem) o << R"(, "blocktype": 1)";
    o << "}]}";
    return o.str();
}

}  // namespace

void PlayTest::SetUp() {
    WorldTest::SetUp();
    // Resources are looked up below this folder, so it has to be set before a test loads anything.
    bh::Paths::SetAssetsDirectory(TempDir());
    bh::PlayerPrefs::Install(nullptr);
    auto p = std::make_unique<bh::FakeAndroidBridge>();
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
    // Services owns the fake, and the fixture merely looks at it. The same holds for the publisher
    // and the analytics.
    phone = p.get();
    bh::Services::SetAndroid(std::move(p));
    auto s = std::make_unique<bh::FakePublisherSdk>();
    publisher = s.get();
    bh::Services::SetPublisher(std::move(s));
    auto a = std::make_unique<bh::FakeAnalytics>();
    analytics = a.get();
    bh::Services::SetAnalytics(std::move(a));

    // WriteSkinTheme replaces this file with the same colours plus the skin lists, so a change to
    // the colours belongs in both places.
    WriteFile("Data/Theme.json", R"({"$type": "MaterialData",
        "materailDataList": [{"bgColor": "#102030", "TopColor": "#00FF00",
                              "sizeUpTextColor": "#FFFF00", "playerColor": "#FF8000",
                              "FinishColor": "#0000FF"}],
        "FeverColorList": ["#FF0000", "#00FFFF"]})");
    WriteFile("Prefabs/Ball.json", R"({"name": "Ball", "components": [
        {"type": "MeshRenderer", "mesh": "Sphere"}, {"type": "SphereCollider", "radius": 0.5},
        {"type": "Rigidbody", "useGravity": false}, {"type": "FinishBall"}]})");
    // Apart from the name this is the same prefab as Ball. Whether a ball is a gem is therefore
    // not written in the file but decided when it is made or fired.
    WriteFile("Prefabs/GemBall.json", R"({"name": "GemBall", "components": [
        {"type": "MeshRenderer", "mesh": "Sphere"}, {"type": "SphereCollider", "radius": 0.5},
        {"type": "Rigidbody", "useGravity": false}, {"type": "FinishBall"}]})");
    WriteFile("Prefabs/Clash.json", R"({"name": "Clash", "components": [
        {"type": "ParticleSystem", "duration": 0.2, "looping": false, "playOnAwake": true,
         "startLifetime": [0.1, 0.1], "maxParticles": 4, "rateOverTime": 0},
        {"type": "ParticleSystemRenderer"}, {"type": "FXBlockClash"}]})");
}

void PlayTest::TearDown() {
    // The world goes first, while the fakes are still there: a GameManager gives back its phone
    // class handle when it is destroyed. After Reset the phone, publisher and analytics pointers
    // must not be used.
    WorldTest::TearDown();
    bh::Services::Reset();
}

// Cubes are named Cube0, Cube1 and so on in the order given, and tests rely on those names.
// WriteRecord refers to Prefabs/Group, so a group written under another name is not the one its
// records use.
void PlayTest::WriteGroup(const std::vector<CubeSpec>& cubes, const std::string& name) {
    std::ostringstream o;
    o << R"({"name": ")" << name << R"(", "children": [)";
    for (size_t i = 0; i < cubes.size(); ++i) {
        if (i) o << ",";
        // A gem cube of the group carries a Block (its type says gem), as a joined cube does.
        o << CubeJson("Cube" + std::to_string(i), "Player", cubes[i],
                      cubes[i].gem ? "Block" : "Player", true);
    }
    o << "]}";
    WriteFile("Prefabs/" + name + ".json", o.str());
}

// Writes a track piece with a goal trigger, optional loose blocks and an optional hole. The blocks
// get no Rigidbody, unlike the cubes of the group. The name is used both for the file and for the
// object inside it.
void PlayTest::WriteSegment(const std::string& name, float z, float goalZ,
                            const std::vector<CubeSpec>& blocks, bool hole) {
    std::ostringstream o;
    o << R"({"name": ")" << name << R"(", "p": [0, 0, )" << z << R"(], "children": [)"
      << R"({"name": "Goal", "p": [0, 1, )" << goalZ
      << R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 2, 1]},)"
      << R"({"type": "Goal"}]})";
    // The goal is always the first child, so a comma can go before each block without checking
    // whether it is the first.
    for (size_t i = 0; i < blocks.size(); ++i)
        o << "," << CubeJson("Block" + std::to_string(i), "Block", blocks[i], "Block", false);
    // The hole sits 20 units past the goal, at 120 for a goal at 100. Its label is given as a path
    // that starts with the segment's name, such as Seg/Hole/Label, so renaming any of the three
    // objects means changing the path as well.
    if (hole)
        o << R"(, {"name": "Hole", "p": [0, 0, )" << goalZ + 20
          << R"(], "components": [{"type": "ResultPanelController", "IsAutoReSize": false,)"
          << R"( "goalLabel": ")" << name
          << R"(/Hole/Label"}], "children": [{"name": "Label", "components": [)"
          << R"({"type": "RectTransform"}, {"type": "Text"}]}]})";
    o << "]}";
    WriteFile("Prefabs/" + name + ".json", o.str());
}

// Writes the stage record with the given number. The extra text is pasted in as raw JSON members,
// without braces or a leading comma, for example "BallList": [5]. When it is empty the comma is
// left out too.
void PlayTest::WriteRecord(int record, const std::vector<std::string>& segments,
                           const std::string& extra) {
    std::ostringstream o;
    o << R"({"$type": "StageData", "Playerobj": {"asset": "Prefabs/Group"}, "levelList": [)";
    for (size_t i = 0; i < segments.size(); ++i)
        o << (i ? ", " : "") << R"({"asset": "Prefabs/)" << segments[i] << R"("})";
    o << "]";
    if (!extra.empty()) o << ", " << extra;
    o << "}";
    WriteFile("StageData/AB_Stage_NewLeveling/StageData_" + std::to_string(record) + ".json",
              o.str());
}

// A one-segment stage with speed 8, power 40 and the given ball target, values that the tests use
// in their sums. It sets no star thresholds.
void PlayTest::WriteSimpleStage(int record, int cubes, int goal) {
    std::vector<CubeSpec> specs;
    for (int i = 0; i < cubes; ++i)
        specs.push_back({static_cast<float>(i) - cubes / 2.0f, 0.5f, 0});
    WriteGroup(specs);
    WriteSegment("Seg", 0, 100);
    WriteRecord(record, {"Seg"},
                R"("BallList": [)" + std::to_string(goal) +
                    R"(], "mapSpeedList": [8], "cameraLevelList": [1], "powerList": [40])");
}

// Writes a shop together with the prefabs it sells. Prices cover items 1 to the count, while looks
// start at item 2, so item 1 has a price but no prefab. A negative look count means a full list.
void PlayTest::WriteShop(int balls, int bgs, int ballLooks, int bgLooks) {
    WriteFile("Materials/LookOwn.json",
              R"({"$type": "Material", "name": "LookOwn", "color": "#20A0F0"})");
    auto list = [](int count, int looks, const std::string& prefix) {
        std::ostringstream o;
        // Looks are numbered from 2, so two looks end at number 3, and zero looks give a last of 1
        // and an empty list. With a negative value and four items the list runs from 2 to 4. A
        // look count above the item count minus one would name prefabs that are not written below.
        const int last = looks < 0 ? count : looks + 1;
        for (int k = 2; k <= last; ++k)
            o << (k > 2 ? ", " : "") << R"({"asset": "Prefabs/)" << prefix << k << R"("})";
        return o.str();
    };
    auto prices = [](int count) {
        std::ostringstream o;
        // Three items cost 0, 10 and 20, so the first is free.
        for (int n = 1; n <= count; ++n) o << (n > 1 ? ", " : "") << (n - 1) * 10;
        return o.str();
    };
    // Each look has a mesh on the root and a skinned mesh on a child, both with the LookOwn
    // material, so code that handles looks meets both kinds of renderer.
    for (int k = 2; k <= balls; ++k)
        WriteFile("Prefabs/Look_" + std::to_string(k) + ".json",
                  R"({"name": "Look_)" + std::to_string(k) +
                      R"(", "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                      "material": "Materials/LookOwn"}], "children": [{"name": "Part",
                      "p": [0, 0.3, 0.3], "components": [{"type": "SkinnedMeshRenderer",
                      "mesh": "Sphere", "material": "Materials/LookOwn"}]}]})");
    for (int k = 2; k <= bgs; ++k) {
        // The place comes from SceneryPlace instead of being written here, so a test can ask for
        // the same value and compare.
        const bh::Vector3 at = SceneryPlace(k);
        std::ostringstream o;
        o << R"({"name": "Scenery_)" << k << R"(", "p": [)" << at.x << ", " << at.y << ", " << at.z
          << R"(], "r": [0, 30, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]})";
        WriteFile("Prefabs/Scenery_" + std::to_string(k) + ".json", o.str());
    }
    WriteFile("Data/Shop.json", R"({"$type": "ShopData", "BallCostList": [)" + prices(balls) +
                                    R"(], "BGCostList": [)" + prices(bgs) +
                                    R"(], "skinBallList": [)" + list(balls, ballLooks, "Look_") +
                                    R"(], "skinBGList": [)" + list(bgs, bgLooks, "Scenery_") +
                                    "]}");
}

// Rewrites the theme with three skin lists of equal length and order, in which index 0 belongs to
// skin 2. A lastSkin of 1 leaves all three empty. Call it before Build, which loads the theme.
void PlayTest::WriteSkinTheme(int lastSkin) {
    std::ostringstream mats, colours, goals;
    for (int k = 2; k <= lastSkin; ++k) {
        const std::string n = std::to_string(k);
        WriteFile("Materials/SkinMat_" + n + ".json",
                  R"({"$type": "Material", "name": "SkinMat_)" + n + R"("})");
        WriteFile("Materials/SkinGoal_" + n + ".json",
                  R"({"$type": "Material", "name": "SkinGoal_)" + n + R"("})");
        const char* sep = k > 2 ? ", " : "";
        mats << sep << R"("Materials/SkinMat_)" << n << R"(")";
        goals << sep << R"("Materials/SkinGoal_)" << n << R"(")";
        // The red part differs for each skin, 0.02 for skin 2 and 0.03 for skin 3, so a colour
        // shows which skin it came from. The divisor is a double because whole-number division
        // would give 0.
        colours << sep << "[" << k / 100.0 << ", 0.5, 0, 1]";
    }
    WriteFile("Data/Theme.json", R"({"$type": "MaterialData",
        "materailDataList": [{"bgColor": "#102030", "TopColor": "#00FF00",
                              "sizeUpTextColor": "#FFFF00", "playerColor": "#FF8000",
                              "FinishColor": "#0000FF"}],
        "FeverColorList": ["#FF0000", "#00FFFF"],
        "skinMaterailList": [)" + mats.str() +
                                     R"(], "skinParticleColorList": [)" + colours.str() +
                                     R"(], "skinGoalParticleMatList": [)" + goals.str() + "]}");
}

// The skin children start inactive, so one that is active later was switched on by the game code.
// The skins entries are paths beginning with the root's name, and the first of them is Skin_2.
void PlayTest::WriteSkinFinishBall() {
    WriteFile("Prefabs/Ball_Type/PlayerFinish.json", R"({"name": "PlayerFinish", "components": [
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "useGravity": false},
        {"type": "FinishBall", "skins": ["PlayerFinish/Skin_2", "PlayerFinish/Skin_3"]}],
        "children": [
        {"name": "Skin_2", "active": false, "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
        {"name": "Skin_3", "active": false, "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]}]})");
}

namespace {
bh::Text* Label(const std::string& name, bh::Transform* parent) {
    bh::GameObject* go = bh::GameObject::Create(name, parent);
    go->AddComponent<bh::RectTransform>();
    return go->AddComponent<bh::Text>();
}
}  // namespace

// Puts the scene together from the options and returns the manager once it has run a step. The
// stage files must already exist, and WriteShop must have been called if withShop is set.
GameManager* PlayTest::Build(const SceneOptions& options) {
    // Everything is made inactive and wired first, then woken in scene order.
    bh::GameObject* uiGo = bh::GameObject::Create("UI");
    // Components are added while the object is inactive, so they do not wake before their fields
    // are filled. The pool, the steering and the manager are treated the same way.
    uiGo->SetActive(false);
    ui = uiGo->AddComponent<UIManager>();
    ui->m_CountText = Label("Count", uiGo->transform());
    ui->m_StartCountText = Label("StartCount", uiGo->transform());
    ui->m_StartGoalText = Label("StartGoal", uiGo->transform());
    ui->m_tempBlockCountText = Label("BlockCount", uiGo->transform());
    ui->stageNumLabel = Label("StageNum", uiGo->transform());
    ui->goalstageNumLabel = Label("NextStageNum", uiGo->transform());
    ui->gameStartReviveCountLabel = Label("ReviveCount", uiGo->transform());
    ui->sizeUpLabelObject = Label("Compliment", uiGo->transform());
    // Stays active, unlike the panels below it, because the game opens on the ready screen and the
    // tap is what hides it.
    readyScreen = bh::GameObject::Create("Ready", uiGo->transform());
    ui->gamemainRootObject = readyScreen;
    revivePanel = bh::GameObject::Create("RevivePanel", uiGo->transform());
    revivePanel->SetActive(false);
    ui->gameStartRevivePanel = revivePanel;
    failBanner = bh::GameObject::Create("Fail", uiGo->transform());
    failBanner->SetActive(false);
    ui->gameResultFailObject = failBanner;
    tapTo = bh::GameObject::Create("TapTo", uiGo->transform());
    tapTo->SetActive(false);
    ui->gameResultTapToObject = tapTo;
    bh::GameObject* gauge = bh::GameObject::Create("Gauge", uiGo->transform());
    gauge->AddComponent<bh::RectTransform>();
    ui->RevivegaugeImage = gauge->AddComponent<bh::Image>();

    bh::GameObject* poolGo = nullptr;
    // The manager is not handed the pool in any field below. Without this option the pool pointer
    // is not set, so tests that read the pool lists need it.
    if (options.withPool) {
        poolGo = bh::GameObject::Create("Pool");
        poolGo->SetActive(false);
        pool = poolGo->AddComponent<EffectPoolController>();
    }

    rig = bh::GameObject::Create("Rig");
    bh::GameObject* camGo = bh::GameObject::Create("Camera", rig->transform());
    // No field of the manager below receives this camera, so the tag is what marks it as the main
    // one.
    camGo->tag = "MainCamera";
    camera = camGo->AddComponent<bh::Camera>();
    // The normal view that the boost zoom starts from. The boost test checks against the same 60.
    camera->fieldOfView = 60;
    mapRoot = bh::GameObject::Create("MapRoot");
    // The group begins as a child of the map root, which lets a test see that starting the run
    // detaches it.
    group = bh::GameObject::Create("PlayerRoot", mapRoot->transform());
    group->transform()->SetPosition({0, 0, options.groupZ});
    bh::GameObject* steerGo = bh::GameObject::Create("Steering");
    steerGo->SetActive(false);
    input = steerGo->AddComponent<InputController>();
    clearFx = bh::GameObject::Create("ClearFx");
    clearFx->SetActive(false);

    bh::GameObject* gmGo = bh::GameObject::Create("GameManager");
    gmGo->SetActive(false);
    gm = gmGo->AddComponent<GameManager>();
    // Options and references go in while the manager is still inactive, since waking is when it
    // begins to use them.
    gm->isDebug = options.isDebug;
    gm->StageNum = options.stageNum;
    gm->Is3StarGameSystem = options.threeStar;
    gm->MainMoveObject = rig;
    gm->MapRootObject = mapRoot;
    gm->playerObject = group;
    gm->Inputcontroller = input;
    gm->UiManger = ui;
    gm->fxClearObject = clearFx;
    // Resource paths leave out the .json ending that the written files carry.
    gm->materialdata = bh::Resources::Load<MaterialData>("Data/Theme");
    gm->finishBall = bh::Resources::Load<bh::GameObject>("Prefabs/Ball");
    gm->GemfinishBall = bh::Resources::Load<bh::GameObject>("Prefabs/GemBall");
    gm->FXblockClash = bh::Resources::Load<bh::GameObject>("Prefabs/Clash");
    if (options.withShop) gm->shopdata = bh::Resources::Load<ShopData>("Data/Shop");
    // The developer extras all start hidden, including the block count label that is otherwise
    // visible, so a test can tell which of them the manager switches on.
    if (options.withDevDisplay) {
        marker = bh::GameObject::Create("PlayerMarker");
        marker->SetActive(false);
        gm->playerMarker = marker;
        bh::GameObject* devCanvas = bh::GameObject::Create("DevCanvas");
        devCanvas->AddComponent<bh::Canvas>();
        bh::GameObject* thumbGo = bh::GameObject::Create("Thumb", devCanvas->transform());
        thumbGo->AddComponent<bh::RectTransform>();
        thumb = thumbGo->AddComponent<bh::Image>();
        thumbGo->SetActive(false);
        gm->ThumbImage = thumb;
        uiCamera = bh::GameObject::Create("UICamera")->AddComponent<bh::Camera>();
        gm->UICamera = uiCamera;
        fps = bh::GameObject::Create("FPS", uiGo->transform());
        fps->SetActive(false);
        gm->FPSObject = fps;
        ui->m_tempBlockCountText->gameObject()->SetActive(false);
        seaMat.color = bh::Color{0, 0, 1, 1};
        // The manager gets the address of the fixture's own material, not a copy, so a test can
        // read colour changes straight from seaMat.
        gm->BGSeaMat = &seaMat;
        bh::GameObject* track = bh::GameObject::Create("Track");
        bh::GameObject* floor = bh::GameObject::Create("Floor", track->transform());
        // The floor is marked by its tag and the side piece is its sibling under Track. Neither is
        // given to the manager, and the fixture keeps both renderers so that tests can look at
        // them.
        floor->tag = "Floor";
        floorRenderer = floor->AddComponent<bh::MeshRenderer>();
        floorSideRenderer =
            bh::GameObject::Create("Side", track->transform())->AddComponent<bh::MeshRenderer>();
    }

    // The order matters: the UI, the pool and the steering are awake before the manager, which
    // works with all three, wakes last.
    uiGo->SetActive(true);
    if (poolGo) poolGo->SetActive(true);
    steerGo->SetActive(true);
    gmGo->SetActive(true);
    // One step lets the first frame's work finish, so tests start from a settled scene.
    Step(1);
    return gm;
}

std::string PlayTest::Text(bh::Text* label) const {
    // A missing label gives a text that no test expects, so the comparison fails with a readable
    // message instead of crashing on a null pointer.
    return label ? label->text : "<none>";
}

}  // namespace play_test
