// Skins at set-up: the selected ball skin dresses the loose cubes and the starting cubes with
// its look, placed by the skin's row; the selected background adds its scenery; the skin's
// materials and colours are taken; a stored selection the catalogue cannot show leaves that
// look plain without touching the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/track/Block.h"
#include "game/track/Player.h"

namespace play_test {
namespace {

constexpr int kBalls = 25;
constexpr int kBGs = 8;
const bh::Color kPlayerColor{1, 128 / 255.0f, 0, 1};  // the fixture theme's "#FF8000"

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool SameRotation(const bh::Quaternion& a, const bh::Quaternion& b) {
    return std::abs(bh::Quaternion::Dot(a, b)) > 0.99999f;
}

// A group of one starting cube; one segment with a normal loose cube and a gem cube.
class SkinSetUpTest : public PlayTest {
protected:
    void WriteStage() {
        WriteGroup({{0, 0.5f, 0}});
        WriteSegment("Seg", 0, 100, {{3, 0.5f, 10}, {-3, 0.5f, 12, 1, true}});
        WriteRecord(1, {"Seg"}, R"("BallList": [5], "mapSpeedList": [8], "powerList": [40])");
        WriteSkinFinishBall();
    }
    void BuildWith(int ball, int bg, bool shop = true) {
        // Worn and owned, as the shop leaves them.
        if (ball != 1) {
            bh::PlayerPrefs::SetInt(SaveKeys::BallSelect, ball);
            bh::PlayerPrefs::SetInt(SaveKeys::BallState(ball), 1);
        }
        if (bg != 1) {
            bh::PlayerPrefs::SetInt(SaveKeys::BGSelect, bg);
            bh::PlayerPrefs::SetInt(SaveKeys::BGState(bg), 1);
        }
        Build({.withShop = shop});
        ASSERT_EQ(gm->m_AddBlockList.size(), 1u);
        starting = gm->m_AddBlockList[0]->GetComponent<Player>();
        std::vector<Block*> blocks = gm->levelList.at(0)->GetComponentsInChildren<Block>();
        ASSERT_EQ(blocks.size(), 2u);
        loose = blocks[0];
        gem = blocks[1];
        ASSERT_EQ(gem->blocktype, Block::BlockType::gem);
    }
    static bh::GameObject* LookOn(const bh::Component* cube) {
        bh::Transform* t = cube->transform();
        return t->childCount() == 1 ? t->GetChild(0)->gameObject() : nullptr;
    }
    static bh::Renderer* Own(const bh::Component* cube) {
        return cube->GetComponent<bh::MeshRenderer>();
    }
    void ExpectPlain() {
        EXPECT_EQ(gm->BallSkinIndex, 1);
        for (const bh::Component* cube : std::vector<const bh::Component*>{starting, loose, gem}) {
            EXPECT_EQ(cube->transform()->childCount(), 0) << cube->gameObject()->name;
            EXPECT_TRUE(Own(cube)->enabled()) << cube->gameObject()->name;
        }
        EXPECT_TRUE(loose->skinmeshrenderers.empty());
        EXPECT_EQ(gm->finishBall.get(), bh::Resources::Load<bh::GameObject>("Prefabs/Ball"));
        EXPECT_EQ(gm->PlayerSkinMaterial, nullptr);
    }
    // The segment and the group root, and nothing else.
    void ExpectNoScenery() { EXPECT_EQ(mapRoot->transform()->childCount(), 2); }

    Player* starting = nullptr;
    Block* loose = nullptr;
    Block* gem = nullptr;
};

TEST_F(SkinSetUpTest, PlainBallAndBackgroundLeaveTheStageAsBuilt) {
    WriteShop(kBalls, kBGs);
    WriteSkinTheme(kBalls);
    WriteStage();
    BuildWith(1, 1);
    ExpectPlain();
    ExpectNoScenery();
}

struct PlacementCase {
    int skin;
    bh::Vector3 loose;
    bh::Vector3 group;
    float y;
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << "skin " << c.skin;
}

class SkinPlacementTest : public SkinSetUpTest,
                          public ::testing::WithParamInterface<PlacementCase> {};

// The look is a clone of the skin's own template, under the cube, turned by the row for the
// kind of cube and lifted by the row's offset; the cube's own mesh is off; gem cubes keep
// their look.
TEST_P(SkinPlacementTest, DressesCubesWithTheSkinsLookPlacedByItsRow) {
    const PlacementCase c = GetParam();
    WriteShop(kBalls, kBGs);
    WriteSkinTheme(kBalls);
    WriteStage();
    BuildWith(c.skin, 1);
    const std::string look = "Look_" + std::to_string(c.skin);
    EXPECT_EQ(gm->BallSkinIndex, c.skin);

    struct Dressed {
        const bh::Component* cube;
        bh::Vector3 euler;
    };
    for (const Dressed& d : {Dressed{loose, c.loose}, Dressed{starting, c.group}}) {
        SCOPED_TRACE(d.cube->gameObject()->name);
        bh::GameObject* model = LookOn(d.cube);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name, look);
        EXPECT_FALSE(Own(d.cube)->enabled());
        const bh::Vector3 p = model->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_FLOAT_EQ(p.z, 0);
        EXPECT_TRUE(
            SameRotation(model->transform()->localRotation(), bh::Quaternion::Euler(d.euler)))
            << "local Euler angles " << model->transform()->localEulerAngles();
    }
    EXPECT_EQ(gem->transform()->childCount(), 0);
    EXPECT_TRUE(Own(gem)->enabled());
    EXPECT_TRUE(gem->skinmeshrenderers.empty());
    EXPECT_EQ(gm->finishBall.get(),
              bh::Resources::Load<bh::GameObject>("Prefabs/Ball_Type/PlayerFinish"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SkinPlacementTest,
    ::testing::Values(PlacementCase{2, {0, 0, 0}, {0, 0, 0}, 0},
                      PlacementCase{3, {0, 0, 0}, {0, 0, 0}, -0.28f},
                      PlacementCase{4, {0, 0, 180}, {0, 0, 180}, -0.206f},
                      PlacementCase{6, {0, 0, 0}, {0, 0, 0}, 0},
                      PlacementCase{10, {0, 0, 0}, {0, 0, 0}, 0.92f},
                      PlacementCase{11, {-90, 180, 0}, {-90, 0, 0}, -0.193f},
                      PlacementCase{12, {-270, 90, -90}, {90, 0, 0}, -0.082f},
                      PlacementCase{16, {0, 0, 0}, {0, 180, 0}, 0},
                      PlacementCase{22, {78.514f, 90, -90}, {78.514f, 90, -90}, -0.423f},
                      PlacementCase{24, {-52.988f, -270, -90}, {-52.988f, -90, -90}, 0},
                      PlacementCase{25, {0, 0, 0}, {0, 0, 0}, 0}),
    [](const auto& info) { return "Skin" + std::to_string(info.param.skin); });

TEST_F(SkinSetUpTest, LooseCubeListsItsOwnAndItsLooksRenderers) {
    WriteShop(kBalls, kBGs);
    WriteSkinTheme(kBalls);
    WriteStage();
    BuildWith(3, 1);
    bh::GameObject* model = LookOn(loose);
    ASSERT_NE(model, nullptr);
    std::vector<bh::Renderer*> listed;
    for (auto& r : loose->skinmeshrenderers) listed.push_back(r.get());
    std::vector<bh::Renderer*> expected{
        Own(loose), model->GetComponent<bh::MeshRenderer>(),
        model->transform()->GetChild(0)->gameObject()->GetComponent<bh::SkinnedMeshRenderer>()};
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

// The starting cube's look takes the skin material on its plain parts; its animated part
// keeps its own material, in the theme's cube colour.
TEST_F(SkinSetUpTest, StartingCubesLookTakesTheSkinMaterialButItsAnimatedPartKeepsItsColour) {
    WriteShop(kBalls, kBGs);
    WriteSkinTheme(kBalls);
    WriteStage();
    BuildWith(3, 1);
    bh::Material* skinMat = bh::Resources::Load<bh::Material>("Materials/SkinMat_3");
    EXPECT_EQ(gm->PlayerSkinMaterial, skinMat);
    EXPECT_EQ(gm->GoalParticleSkinMaterial,
              bh::Resources::Load<bh::Material>("Materials/SkinGoal_3"));
    EXPECT_EQ(gm->particleSkinColor, (bh::Color{0.03f, 0.5f, 0, 1}));

    bh::GameObject* model = LookOn(starting);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<bh::MeshRenderer>()->sharedMaterial, skinMat);
    auto* part =
        model->transform()->GetChild(0)->gameObject()->GetComponent<bh::SkinnedMeshRenderer>();
    ASSERT_NE(part->sharedMaterial, nullptr);
    EXPECT_NE(part->sharedMaterial, skinMat);
    EXPECT_EQ(part->sharedMaterial->color, kPlayerColor);
}

// What the group cube's contact does when the dressed loose cube touches it.
void Touch(Player* groupCube, Block* looseCube) {
    bh::ContactPoint point;
    point.normal = {-1, 0, 0};
    bh::Collision contact;
    contact.gameObject = looseCube->gameObject();
    contact.contacts = std::span<const bh::ContactPoint>(&point, 1);
    groupCube->OnCollisionEnter(contact);
}

TEST_F(SkinSetUpTest, ALooseCubeThatJoinsShowsTheSkinMaterialOnItsLook) {
    WriteShop(kBalls, kBGs);
    WriteSkinTheme(kBalls);
    WriteStage();
    BuildWith(3, 1);
    Touch(starting, loose);
    ASSERT_EQ(loose->gameObject()->tag, "Player");
    EXPECT_EQ(gm->BlockCount(), 2);
    bh::GameObject* model = LookOn(loose);
    ASSERT_NE(model, nullptr);
    for (bh::Renderer* r : model->GetComponentsInChildren<bh::Renderer>())
        EXPECT_EQ(r->sharedMaterial, gm->PlayerSkinMaterial) << r->gameObject()->name;
    EXPECT_NE(gm->PlayerSkinMaterial, nullptr);
}

TEST_F(SkinSetUpTest, BackgroundAddsItsSceneryUnderTheTrackRootWhereItsTemplatePutsIt) {
    WriteShop(kBalls, kBGs);
    WriteSkinTheme(kBalls);
    WriteStage();
    BuildWith(1, 3);
    ExpectPlain();
    ASSERT_EQ(mapRoot->transform()->childCount(), 3);
    bh::GameObject* scenery = nullptr;
    for (bh::Transform* c : mapRoot->transform()->children())
        if (c->gameObject()->name == "Scenery_3") scenery = c->gameObject();
    ASSERT_NE(scenery, nullptr) << "a clone of the second background template";
    EXPECT_EQ(scenery->transform()->localPosition(), SceneryPlace(3));
    EXPECT_TRUE(
        SameRotation(scenery->transform()->localRotation(), bh::Quaternion::Euler(0, 30, 0)));
}

// The per-skin lists of the theme catalogue stop at skin 3: skin 4 is still dressed, but
// its joining cubes keep the look's own material, the bursts take the cube colour and the
// hole keeps its effect; said once.
TEST_F(SkinSetUpTest, ThemeListsShortOfTheSkinLeaveItsMaterialsPlainAndSaySoOnce) {
    WriteShop(kBalls, kBGs);
    WriteSkinTheme(3);
    WriteStage();
    bh::test::LogCapture log;
    BuildWith(4, 1);
    ASSERT_NE(LookOn(loose), nullptr);
    EXPECT_EQ(gm->PlayerSkinMaterial, nullptr);
    EXPECT_EQ(gm->GoalParticleSkinMaterial, nullptr);
    EXPECT_EQ(gm->particleSkinColor, kPlayerColor);
    EXPECT_EQ(Occurrences(log.text(), "ball skin 4 has no entry"), 1u) << log.text();

    bh::Material* own = bh::Resources::Load<bh::Material>("Materials/LookOwn");
    EXPECT_EQ(LookOn(starting)->GetComponent<bh::MeshRenderer>()->sharedMaterial, own);
    Touch(starting, loose);
    ASSERT_EQ(loose->gameObject()->tag, "Player");
    EXPECT_EQ(LookOn(loose)->GetComponent<bh::MeshRenderer>()->sharedMaterial, own);
}

struct BadSelection {
    const char* name;
    int ball;
    int bg;
    bool shop = true;
    int ballLooks = -1;  // templates in the catalogue (-1: all)
    int bgLooks = -1;
};
void PrintTo(const BadSelection& c, std::ostream* os) {
    *os << c.name;
}

class BadSelectionTest : public SkinSetUpTest,
                         public ::testing::WithParamInterface<BadSelection> {};

// A selection the catalogue cannot show: plain cubes, plain finish balls, no scenery, one
// line each in the log, and the store as it was.
TEST_P(BadSelectionTest, LeavesTheLookPlainSaysSoOnceAndKeepsTheStore) {
    const BadSelection c = GetParam();
    WriteShop(kBalls, kBGs, c.ballLooks, c.bgLooks);
    WriteSkinTheme(kBalls);
    WriteStage();
    bh::test::LogCapture log;
    BuildWith(c.ball, c.bg, c.shop);
    ExpectPlain();
    ExpectNoScenery();
    // Out of the catalogue's range the ledger says so, else the set-up (no template).
    EXPECT_EQ(Occurrences(log.text(), "BallSelect"), 1u) << log.text();
    EXPECT_EQ(Occurrences(log.text(), "BGSelect"), 1u) << log.text();
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::BallSelect, 1), c.ball);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::BGSelect, 1), c.bg);
    // The run goes on as a plain one.
    gm->TapToGameStart();
    Step(30, 1.0f / 60);
    EXPECT_EQ(gm->_state, GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, BadSelectionTest,
    ::testing::Values(BadSelection{"Zero", 0, 0}, BadSelection{"Negative", -4, -1},
                      BadSelection{"Lowest", INT_MIN, INT_MIN},
                      BadSelection{"OneBeyondTheCatalogue", kBalls + 1, kBGs + 1},
                      BadSelection{"Highest", INT_MAX, INT_MAX},
                      BadSelection{"NoTemplateForIt", 5, 4, true, 2, 1},
                      BadSelection{"NoCatalogue", 3, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
