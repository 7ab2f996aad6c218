#pragma once
// A game scene built in code around the stage controller: rig with camera, track root, group
// root, steering, pool controller and the HUD labels, with stage records and templates
// written as JSON into a scratch assets folder and fake phone, publisher and analytics.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"
#include "support/WorldFixture.h"

class EffectPoolController;
class GameManager;
class InputController;
class UIManager;
namespace bh {
class Camera;
class FakeAnalytics;
class Image;
class Renderer;
class FakeAndroidBridge;
class FakePublisherSdk;
class Text;
}  // namespace bh

namespace play_test {

// One cube of a group or segment template.
struct CubeSpec {
    float x = 0, y = 0.5f, z = 0;
    int finishBallCount = 1;
    bool gem = false;
};

struct SceneOptions {
    bool isDebug = true;
    int stageNum = 1;
    bool threeStar = false;
    bool withPool = true;
    bool withHole = false;  // a finish hole with its own label in the last segment
    float groupZ = 0;
    bool withShop = false;  // the stage controller references the catalogue of WriteShop
    // The developer display's scene objects: player marker, finger image, interface camera,
    // frame-rate display, sea material and a track floor tagged "Floor", as a designer leaves
    // them (marker and finger image hidden, interface camera on, frame rate hidden).
    bool withDevDisplay = false;
};

class PlayTest : public bh::test::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Templates.
    void WriteGroup(const std::vector<CubeSpec>& cubes, const std::string& name = "Group");
    // A segment whose "Goal" child sits at local z `goalZ`, with loose cubes.
    void WriteSegment(const std::string& name, float z, float goalZ,
                      const std::vector<CubeSpec>& blocks = {}, bool hole = false);
    // A stage record; `extra` is more JSON fields ("\"BallList\": [5], ..."), written raw.
    void WriteRecord(int record, const std::vector<std::string>& segments,
                     const std::string& extra);
    // The usual record: one group of `cubes` cubes, one segment, target `goal`.
    void WriteSimpleStage(int record, int cubes, int goal);

    // Skins. The shop catalogue "Data/Shop": `balls` balls and `bgs` backgrounds with a price
    // each, and templates for the first `ballLooks` balls and `bgLooks` backgrounds from item
    // 2 on (-1: every item). Ball look k ("Look_k") is a sphere in its own material
    // "Materials/LookOwn" with an animated part ("Part", a skinned renderer); background k
    // ("Scenery_k") is a box placed at SceneryPlace(k).
    void WriteShop(int balls, int bgs, int ballLooks = -1, int bgLooks = -1);
    static bh::Vector3 SceneryPlace(int k) { return {3.0f * k, -8, 50.0f + k}; }
    // The theme catalogue again, with per-skin lists for skins 2 to `lastSkin`: materials
    // "Materials/SkinMat_k" and "Materials/SkinGoal_k", particle colour (k / 100, 0.5, 0, 1).
    void WriteSkinTheme(int lastSkin);
    // The skin finish-ball template at its fixed path, with two hidden looks.
    void WriteSkinFinishBall();

    // Builds the scene, runs Awake, then one frame (Start: vibrator, consent, pools).
    GameManager* Build(const SceneOptions& options = {});

    std::string Text(bh::Text* label) const;

    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    EffectPoolController* pool = nullptr;
    InputController* input = nullptr;
    bh::GameObject* rig = nullptr;
    bh::Camera* camera = nullptr;
    bh::GameObject* mapRoot = nullptr;
    bh::GameObject* group = nullptr;
    bh::GameObject* readyScreen = nullptr;
    bh::GameObject* revivePanel = nullptr;
    bh::GameObject* clearFx = nullptr;
    bh::GameObject* failBanner = nullptr;
    bh::GameObject* tapTo = nullptr;

    // withDevDisplay only.
    bh::GameObject* marker = nullptr;
    bh::Image* thumb = nullptr;
    bh::Camera* uiCamera = nullptr;
    bh::GameObject* fps = nullptr;
    bh::Material seaMat;
    bh::Renderer* floorRenderer = nullptr;
    bh::Renderer* floorSideRenderer = nullptr;  // a sibling of the floor under the track

    bh::FakeAndroidBridge* phone = nullptr;
    bh::FakePublisherSdk* publisher = nullptr;
    bh::FakeAnalytics* analytics = nullptr;
};

}  // namespace play_test
