// The committed stages' finish: once the run has stopped, the camera shows the finish lane
// across the same share of the screen whatever the stage's camera level, so the hole and its
// count read as well on the late, high-camera stages as on the first ones.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
#include "game/track/ResultPanelController.h"
#include "game/ui/UIManager.h"
#include "support/CommittedContent.h"

namespace {

struct FramingCase {
    int stage;
    const char* level;
};

class FinishFraming : public bh::test::CommittedContentTest,
                      public ::testing::WithParamInterface<FramingCase> {};

// The share of the screen width between the lane's walls at the hole, as the camera shows it.
float LaneShare(const bh::Camera& cam, float holeZ) {
    const bh::Vector3 left = cam.WorldToScreenPoint({-9, 0, holeZ});
    const bh::Vector3 right = cam.WorldToScreenPoint({9, 0, holeZ});
    return (right.x - left.x) / static_cast<float>(cam.pixelWidth());
}

TEST_P(FinishFraming, TheStoppedRunShowsTheLaneAtTheSameShare) {
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, GetParam().stage);
    bh::SceneManager::LoadScene("GameScene");
    Step(3);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(UIManager::Instance()->resultPanel, nullptr);
    const bh::Camera* cam = gm->MainMoveObject->GetComponentInChildren<bh::Camera>(true);
    ASSERT_NE(cam, nullptr);
    const float holeZ = UIManager::Instance()->resultPanel->transform()->position().z;
    gm->TapToGameStart();  // straight on: these stages reach their hole that way
    for (int i = 0; i < 60 * 40 && gm->_state == GameState::Playing; ++i) Step();
    ASSERT_EQ(gm->_state, GameState::End) << "the run reached its end";
    Step(90);  // the framing eases in over 1.2 s
    EXPECT_NEAR(LaneShare(*cam, holeZ), gm->finishLaneShare, 0.03f) << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(EveryCameraLevel, FinishFraming,
                         ::testing::Values(FramingCase{1, "normal"}, FramingCase{21, "middle"},
                                           FramingCase{100, "long"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
