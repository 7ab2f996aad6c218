// The designer's small interface behaviours: blinking, edge anchoring, the repeated shine,
// the fixed field of view, the frame-rate readout and the scene-change fades.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AnchorUI.h"
#include "game/ui/BlinkUI.h"
#include "game/ui/CameraScreenResolution.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/LightAnimation.h"
#include "game/ui/ScreenFade.h"

namespace {

class SmallBehavioursTest : public bh::test::UiTest {
protected:
    void TearDown() override {
        bh::Time::SetTimeScale(1);
        UiTest::TearDown();
    }
};

constexpr float kFrame = 1.0f / 60.0f;

struct FpsCase {
    float frame;
    const char* text;
};

TEST(FPSDisplayFormat, ReadsLikeTheDesignersFormat) {
    for (const FpsCase c :
         {FpsCase{1.0f / 60.0f, "16.7 ms (60 fps)"}, FpsCase{1.0f / 600.0f, "1.7 ms (600 fps)"},
          FpsCase{0.05f, "50.0 ms (20 fps)"}, FpsCase{1.0f / 30.0f, "33.3 ms (30 fps)"},
          FpsCase{0.0f, "0.0 ms (0 fps)"}}) {
        char buf[64];
        FPSDisplay::Format(c.frame, buf, sizeof buf);
        EXPECT_STREQ(buf, c.text);
    }
}

TEST_F(SmallBehavioursTest, FPSDisplaySettlesOnSixtyAndStartsTenTimesTooHigh) {
    bh::Canvas* canvas = MakeCanvas();
    auto* label =
        MakeRect("Fps", canvas->transform(), {300, 60})->gameObject()->AddComponent<bh::Text>();
    auto* fps = canvas->gameObject()->AddComponent<FPSDisplay>();
    fps->m_FrameText = label;
    Step(1, kFrame);
    EXPECT_EQ(label->text, "1.7 ms (600 fps)");
    // The average is on unscaled time: a stopped game still shows its real rate.
    bh::Time::SetTimeScale(0);
    Step(200, kFrame);
    EXPECT_EQ(label->text, "16.7 ms (60 fps)");
}

TEST_F(SmallBehavioursTest, BlinkUIFadesOutAndInAndTurnsWithOneFrame) {
    bh::Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<bh::CanvasGroup>();
    bh::GameObject* holder = bh::GameObject::Create("Blink");
    holder->SetActive(false);
    auto* blink = holder->AddComponent<BlinkUI>();
    blink->m_canvasGroup = group;
    blink->m_ftime = 1.0f;
    holder->SetActive(true);
    EXPECT_EQ(group->alpha, 1.0f);
    Step(30, kFrame);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    Step(29, kFrame);  // 59 frames: nearly out
    EXPECT_LT(group->alpha, 0.05f);
    EXPECT_GT(group->alpha, 0.0f);
    Step(2, kFrame);  // the turn: one frame where nothing is written
    const float atTurn = group->alpha;
    Step(1, kFrame);
    EXPECT_GT(group->alpha, atTurn);
    EXPECT_FALSE(blink->isdirection);

    // Under time scale 0 it stands still.
    bh::Time::SetTimeScale(0);
    const float frozen = group->alpha;
    Step(120, kFrame);
    EXPECT_EQ(group->alpha, frozen);
    bh::Time::SetTimeScale(1);

    // Enabled again mid-fade: from the first value, the way bIsdirection says.
    blink->m_firstvalue = 0.0f;
    blink->bIsdirection = false;
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(group->alpha, 0.0f);
    Step(15, kFrame);
    EXPECT_NEAR(group->alpha, 0.25f, 0.01f);
}

TEST_F(SmallBehavioursTest, AnchorUIFollowsTheCanvasSizeTheNextFrame) {
    bh::Canvas* canvas = MakeCanvas();
    auto* canvasRect = canvas->GetComponent<bh::RectTransform>();
    bh::RectTransform* top = MakeRect("Top", canvas->transform(), {100, 100}, {30, 0});
    bh::RectTransform* side = MakeRect("Side", canvas->transform(), {100, 100}, {0, 70});
    auto* a = top->gameObject()->AddComponent<AnchorUI>();
    a->m_canvas = canvasRect;
    a->isSideUpDown = true;
    a->direction = -1;
    a->distance = -120;
    auto* b = side->gameObject()->AddComponent<AnchorUI>();
    b->m_canvas = canvasRect;
    b->isSideUpDown = false;
    b->direction = 1;
    b->distance = 50;
    Step(1, kFrame);
    // 540 x 960 is 1080 x 1920 canvas units: the top edge at 960, the left at -540.
    EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 960 - 120);
    EXPECT_FLOAT_EQ(top->transform()->localPosition().x, 30);
    EXPECT_FLOAT_EQ(side->transform()->localPosition().x, 50 - 540 * 0.5f);
    EXPECT_FLOAT_EQ(side->transform()->localPosition().y, 70);
    EXPECT_EQ(top->transform()->localPosition().z, 0);

    bh::Screen::Set(540, 1170);  // a taller phone: the canvas grows to 2340 units
    Step(1, kFrame);
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 1170 - 120);
    EXPECT_FLOAT_EQ(top->transform()->localPosition().x, 30);
    bh::Screen::Set(720, 960);  // wider: matched by height, 1440 units wide
    Step(2, kFrame);
    EXPECT_FLOAT_EQ(side->transform()->localPosition().x, 50 - 720 * 0.5f);
}

TEST_F(SmallBehavioursTest, LightAnimationReplaysOnScaledTime) {
    bh::GameObject* go = bh::GameObject::Create("Shine");
    auto* anim = go->AddComponent<bh::Animation>();
    auto clip = std::make_unique<bh::AnimationClip>();
    clip->length = 0.5f;
    anim->clip = clip.get();
    anim->playAutomatically = false;
    auto* light = go->AddComponent<LightAnimation>();
    light->repeatTime = 1.0f;
    Step(1, kFrame);
    EXPECT_TRUE(anim->isPlaying());
    Step(45, kFrame);
    EXPECT_FALSE(anim->isPlaying());
    Step(20, kFrame);  // past 1 s: again
    EXPECT_TRUE(anim->isPlaying());
    Step(45, kFrame);
    bh::Time::SetTimeScale(0);
    Step(120, kFrame);
    EXPECT_FALSE(anim->isPlaying());
    bh::Object::Destroy(go);
    Step(1, kFrame);
}

TEST_F(SmallBehavioursTest, CameraScreenResolutionSetsTheFieldOfViewOnce) {
    bh::GameObject* go = bh::GameObject::Create("Cam");
    auto* cam = go->AddComponent<bh::Camera>();
    auto* fix = go->AddComponent<CameraScreenResolution>();
    fix->fovvalue = 38;
    EXPECT_EQ(fix->m_camera.get(), cam);
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 38);
}

TEST_F(SmallBehavioursTest, ScreenFadesRunOnRealTimeAndAnArrivingOneGoesAway) {
    bh::Canvas* canvas = MakeCanvas();
    bh::RectTransform* in = MakeRect("FadeIn", canvas->transform(), {1080, 1920});
    auto* inImage = in->gameObject()->AddComponent<bh::Image>();
    inImage->color = {0, 0, 0, 1};
    auto* arriving = in->gameObject()->AddComponent<ScreenFade>();
    arriving->seconds = 0.3f;
    bh::RectTransform* out = MakeRect("Cover", canvas->transform(), {1080, 1920});
    auto* group = out->gameObject()->AddComponent<bh::CanvasGroup>();
    out->gameObject()->SetActive(false);
    auto* leaving = out->gameObject()->AddComponent<ScreenFade>();
    leaving->fadeIn = false;
    leaving->seconds = 0.25f;
    leaving->delay = 0.1f;

    bh::Time::SetTimeScale(0);  // a paused game fades all the same
    Step();
    EXPECT_GT(inImage->color.a, 0.9f);
    out->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "a leaving cover starts clear";
    Step(6);  // 0.1 s: its delay
    EXPECT_NEAR(group->alpha, 0.0f, 0.05f);
    EXPECT_LT(inImage->color.a, 0.9f);
    Step(15);  // 0.35 s
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(in->gameObject()->activeSelf()) << "cleared and gone";
    EXPECT_TRUE(out->gameObject()->activeSelf()) << "a leaving cover stays until the switch";
    // Eased both ends, never outside clear and covered.
    for (float t = 0; t <= 0.5f; t += 0.01f) {
        EXPECT_GE(arriving->CoverAt(t), 0.0f);
        EXPECT_LE(arriving->CoverAt(t), 1.0f);
        EXPECT_LE(arriving->CoverAt(t + 0.01f), arriving->CoverAt(t) + 1e-6f);
    }
}

}  // namespace
