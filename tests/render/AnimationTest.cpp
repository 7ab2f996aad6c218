#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/Paths.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"

namespace bh::test {

class AnimationTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Paths::SetAssetsDirectory(std::string(BH_TEST_DATA_DIR) + "/render");
    }
    GameObject* Spawn(const char* prefab) {
        auto* t = Resources::Load<GameObject>(prefab);
        EXPECT_NE(t, nullptr);
        return t ? Instantiate(t) : nullptr;
    }
};

TEST_F(AnimationTest, AnimatorBoolParameterSwitchesToItsClip) {
    GameObject* runner = Spawn("Prefabs/Runner");
    ASSERT_NE(runner, nullptr);
    auto* animator = runner->GetComponent<Animator>();
    Transform* body = runner->transform()->Find("Body");
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->GetBool("Run"));

    Step(15, 0.05f);  // idle keeps the body still
    EXPECT_EQ(body->localPosition(), Vector3::zero());
    EXPECT_EQ(animator->currentClip()->displayName(), "Idle");

    animator->SetBool("Run", true);
    EXPECT_TRUE(animator->GetBool("Run"));
    Step(1, 0.05f);  // the run clip starts from its beginning
    EXPECT_EQ(animator->currentClip()->displayName(), "Run");
    Step(10, 0.05f);  // 0.5 s into the run: the top of the hop
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-3f);
    // The colour track writes the body's own material copy, not the shared asset.
    auto* renderer = body->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_TRUE(renderer->sharedMaterial->isInstance());
    EXPECT_NEAR(renderer->sharedMaterial->color.r, 0.5f, 1e-3f);
    EXPECT_EQ(Resources::Load<Material>("Materials/Player")->color, Color::FromHex("33CC66"));

    Step(10, 0.05f);  // it loops
    EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-3f);
    Step(5, 0.05f);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-3f);

    animator->SetBool("Run", false);
    Step(1, 0.05f);
    EXPECT_EQ(animator->currentClip()->displayName(), "Idle");
    EXPECT_EQ(body->localPosition(), Vector3::zero());
}

TEST_F(AnimationTest, ClipPlayerPlaysANamedClipOnceAndHoldsTheEnd) {
    GameObject* chest = Spawn("Prefabs/Chest");
    ASSERT_NE(chest, nullptr);
    auto* anim = chest->GetComponent<Animation>();
    Transform* lid = chest->transform()->Find("Lid");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play());  // no default clip
    EXPECT_FALSE(anim->Play("Missing"));

    ASSERT_TRUE(anim->Play("ChestOpen"));
    EXPECT_TRUE(anim->IsPlaying("ChestOpen"));
    Step(5, 0.05f);
    EXPECT_NEAR(lid->localEulerAngles().x, 360.0f - 50.0f, 0.1f);
    Step(30, 0.05f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_LT(Quaternion::Angle(lid->localRotation(), Quaternion::Euler(-110, 0, 0)), 0.1f);
    EXPECT_NEAR(chest->transform()->localScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(lid->localPosition(), (Vector3{0, 0.5f, 0}));  // untouched channels stay
}

TEST_F(AnimationTest, ClipsFollowScaledTime) {
    GameObject* chest = Spawn("Prefabs/Chest");
    auto* anim = chest->GetComponent<Animation>();
    anim->Play("ChestOpen");
    Time::SetTimeScale(0);
    Step(20, 0.05f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(anim->time(), 0.0f, 1e-6f);
    Time::SetTimeScale(1);
}

TEST_F(AnimationTest, TracksNamingMissingObjectsAreSkipped) {
    auto* clip = Resources::Load<AnimationClip>("Clips/ChestOpen");
    ASSERT_NE(clip, nullptr);
    GameObject* lidless = GameObject::Create("NoLid");
    LogCapture log;
    clip->Sample(lidless, 1.0f);
    EXPECT_NEAR(lidless->transform()->localScale().x, 1.2f, 1e-4f);
    EXPECT_TRUE(log.Contains("no object 'Lid'"));
}

}  // namespace bh::test
