#pragma once
// The stage map built in code as the main scene lays it out, with the default spacing of the
// map: five patterns of ten buttons, pattern i at z = 320 i and its buttons 32 apart from its
// start, the stage line at z = 70 (where the current stage is placed) and a camera looking
// straight down on the line, so screen up is +z. The main menu is the real one, in debug mode
// so the current stage is the one the test gives. The pointer is scripted frame by frame.
#include <memory>
#include <vector>

#include "ShopFixture.h"
#include "engine/render/Material.h"
#include "engine/scene/Vector2.h"
#include "game/content/MaterialData.h"

class CurrentStageLine;
class MainMenuManager;
class MainMenuMapController;
class StageNumberBTN;
namespace bh {
class Camera;
}

namespace menu_test {

class MapTest : public ShopTest {
public:
    static constexpr int kPatterns = 5;
    static constexpr int kButtons = 10;
    static constexpr float kButtonStep = 32.0f;
    static constexpr float kLineZ = 70.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    // The scene objects, then the frame that starts them. With `lineTrigger` false the line
    // notices nothing, so MinLineStageNum keeps what the test sets.
    void BuildMap(int currentStage, bool lineTrigger = true);

    // Pointer scripting; each call runs one frame.
    void Press(bh::Vector2 p);
    void MoveTo(bh::Vector2 p);
    void Release();
    // Presses at the centre and moves by `dy` pixels (screen up positive) in `steps` frames,
    // without letting go.
    void DragBy(float dy, int steps = 20);

    bh::GameObject* Pattern(int i) const;
    StageNumberBTN* ButtonAt(int pattern, int k) const;
    // The shown button with this number, or nullptr.
    StageNumberBTN* ButtonOf(int stage) const;
    std::vector<int> Numbers(int pattern) const;
    std::vector<float> PatternZs() const;
    static float Z(const bh::Component* c);
    bh::Vector2 ScreenOf(const StageNumberBTN* button) const;
    bool StageStarted() const;

    MainMenuManager* menu = nullptr;
    MainMenuMapController* map = nullptr;
    CurrentStageLine* line = nullptr;
    bh::Camera* camera = nullptr;
    bh::GameObject* blackScreen = nullptr;
    std::vector<bh::GameObject*> patterns;

    std::unique_ptr<bh::Material> clearMat, grayMat, greenMat, seaMat;
    std::unique_ptr<MaterialData> catalogue;
    bh::Sprite* fullStar = nullptr;
    bh::Sprite* emptyStar = nullptr;

    bh::Vector2 pointer{270, 480};
    bool pointerHeld = false;
};

}  // namespace menu_test
